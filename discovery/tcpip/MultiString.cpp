/*
 * Converts a comma- or CR-separated list into registry multi-string bytes and reads back the first
 * string, so a value about to be written can be compared with the one already stored.
 */
#include "discovery/tcpip/MultiString.h"

#include <algorithm>

namespace kavex::discovery {

std::vector<std::uint8_t> ListToMultiString(std::string_view list)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(list.size() + 2);
    for (const char c : list) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (c == ',' || c == '\r')
            bytes.push_back(0);
        else if (byte >= 0x20 && byte != 0x7f)
            bytes.push_back(byte);
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

std::string firstString(const std::vector<std::uint8_t>& multiString)
{
    // With no zero byte in the data, the whole buffer is taken as the string.
    const auto end = std::find(multiString.begin(), multiString.end(), std::uint8_t{0});
    return std::string(multiString.begin(), end);
}

}  // namespace kavex::discovery
