#pragma once
// UTF-8 and UTF-16LE conversions for string data stored as hex(N) bytes.
//
// The API hands out string data as UTF-8 bytes, but any bytes may be stored
// through the raw calls. So that every byte string survives a trip through
// UTF-16LE, a byte that is not part of valid UTF-8 is carried as the lone
// surrogate U+DC00 + byte (U+DC80..U+DCFF) and turned back into that byte on
// the way in. iconv cannot do this, hence the hand-written conversions.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kavex::registry {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

std::vector<std::uint8_t> utf8ToUtf16le(std::span<const std::uint8_t> utf8);

// Lone surrogates other than the escaped bytes become U+FFFD; an odd last
// byte (half a code unit, which Windows exports now and then) is dropped.
std::string utf16leToUtf8(std::span<const std::uint8_t> utf16le);

// One code point as UTF-8, appended to out.
void appendUtf8(std::string& out, char32_t codePoint);

// The code point that starts text[pos] and the length of its strict UTF-8
// sequence, or length 0 when the bytes there are not valid UTF-8.
struct Utf8Sequence
{
    char32_t codePoint = 0;
    std::size_t length = 0;
};
Utf8Sequence decodeUtf8At(std::string_view text, std::size_t pos);

}  // namespace kavex::registry
