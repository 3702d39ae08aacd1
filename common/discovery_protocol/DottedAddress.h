#pragma once
// Address arithmetic on dotted decimal text, octet by octet.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kavex::protocol {

// The limited broadcast address: every host of the link the query leaves on.
inline constexpr char kLimitedBroadcast[] = "255.255.255.255";

// The four numbers of a dotted text: each piece is read as a decimal number
// that stops at its first non-digit (no digit reads 0); missing pieces read 0
// and pieces after the fourth are ignored. Numbers too large for 32 bits stop
// growing at the largest value.
std::array<std::uint32_t, 4> dottedNumbers(std::string_view text);

// The directed broadcast address of address within mask: octet k is
// a_k OR (255 - m_k). Numbers above 255 keep only their low eight bits, so the
// result is always a valid address text.
std::string BroadcastOf(std::string_view address, std::string_view mask);

}  // namespace kavex::protocol
