#pragma once
// A comma- or CR-separated list as the registry's multi-string bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kavex::discovery {

// A comma or carriage return ends a string; other control characters are
// dropped; two zero bytes end the list. Its size is what gets written:
// "1.2.3.4" gives 9 bytes, "1" gives 3, "" gives 2.
std::vector<std::uint8_t> ListToMultiString(std::string_view list);

// The first string of multi-string bytes ("" when there is none).
std::string firstString(const std::vector<std::uint8_t>& multiString);

}  // namespace kavex::discovery
