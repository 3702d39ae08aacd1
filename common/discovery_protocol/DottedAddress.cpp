/*
 * Parses dotted decimal text into four numbers and builds the directed broadcast text of an
 * address and a mask from them.
 */
#include "common/discovery_protocol/DottedAddress.h"

#include <algorithm>
#include <limits>

namespace kavex::protocol {

std::array<std::uint32_t, 4> dottedNumbers(std::string_view text)
{
    std::array<std::uint32_t, 4> numbers{};
    std::size_t position = 0;
    for (std::uint32_t& number : numbers) {
        // Example: "10.1" reads 10, then 1 with position moving to 5, past the size 4, so the loop
        // breaks and the last two numbers stay 0.
        if (position > text.size())
            break;
        const std::size_t dot = std::min(text.find('.', position), text.size());
        for (std::size_t i = position; i < dot && text[i] >= '0' && text[i] <= '9'; ++i) {
            const std::uint64_t grown = std::uint64_t{number} * 10 + static_cast<std::uint32_t>(text[i] - '0');
            number = static_cast<std::uint32_t>(std::min<std::uint64_t>(grown, std::numeric_limits<std::uint32_t>::max()));
        }
        position = dot + 1;
    }
    return numbers;
}

std::string BroadcastOf(std::string_view address, std::string_view mask)
{
    const auto a = dottedNumbers(address);
    const auto m = dottedNumbers(mask);
    std::string broadcast;
    for (int k = 0; k < 4; ++k) {
        const auto octet = static_cast<std::uint8_t>(a[k] | (255u - m[k]));
        if (k > 0)
            broadcast += '.';
        broadcast += std::to_string(octet);
    }
    return broadcast;
}

}  // namespace kavex::protocol
