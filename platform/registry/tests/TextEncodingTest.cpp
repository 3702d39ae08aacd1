/*
 * Checks the registry's conversion between UTF-8 and UTF-16LE from both directions. Every byte
 * sequence, valid UTF-8 or not, must come back byte for byte after utf8ToUtf16le and then
 * utf16leToUtf8. UTF-16LE received from elsewhere must decode without failing when its code units
 * are malformed. Each table row runs under SCOPED_TRACE, so a failed expectation names its case.
 */
#include "platform/registry/TextEncoding.h"

#include "RegistryTestSupport.h"

#include <gtest/gtest.h>

namespace kavex::registry {
namespace {

using namespace std::string_view_literals;

using testing::bytes;

TEST(RegistryTextEncoding, AnyBytesSurviveTheTripThroughUtf16)
{
    struct Case
    {
        const char* name;
        // Only the first row uses the sv suffix, so its embedded NULs count; the other rows are
        // plain literals, which end at their first NUL.
        std::string_view data;
    };
    const Case cases[] = {
        {"ascii with NULs", "a\0b\0\0"sv},
        {"two, three and four byte characters", "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80"},
        {"bytes that are no UTF-8", "\x80\xFF\xC3"},
        {"overlong form", "\xC0\xAF"},
        {"encoded surrogates", "\xED\xA0\x80\xED\xB2\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80"},
        {"truncated sequence at the end", "ok\xE6\x97"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> original = bytes(c.data);
        // Both sides go through bytes(), so whole byte vectors are compared, not text.
        EXPECT_EQ(bytes(utf16leToUtf8(utf8ToUtf16le(original))), original);
    }
}

TEST(RegistryTextEncoding, ForeignUtf16DecodesSafely)
{
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> utf16le;
        std::string_view expected;
    };
    // Both lone-surrogate rows expect the same three-byte sequence in place of the bad unit. The
    // unit after a lone high surrogate is still decoded as "A", not swallowed with it.
    const Case cases[] = {
        {"surrogate pair", {0x3D, 0xD8, 0x00, 0xDE}, "\xF0\x9F\x98\x80"},
        {"lone high surrogate", {0x3D, 0xD8, 0x41, 0x00}, "\xEF\xBF\xBD" "A"},
        {"lone low surrogate outside the byte escapes", {0x00, 0xDE}, "\xEF\xBF\xBD"},
        {"odd last byte is dropped", {0x41, 0x00, 0x42}, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf16leToUtf8(c.utf16le), c.expected);
    }
}

}  // namespace
}  // namespace kavex::registry
