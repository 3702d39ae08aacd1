/*
 * Tests the plain text rules behind the address fields: normalizing stored addresses, building
 * multi-strings, range and character checks on octets, and the default subnet mask suggested from
 * a first octet.
 */
#include "discovery/tcpip/AddressText.h"
#include "discovery/tcpip/FieldRules.h"
#include "discovery/tcpip/MultiString.h"
#include "discovery/tcpip/tests/TcpipTestMachine.h"

#include <gtest/gtest.h>

namespace kavex::discovery {
namespace {

TEST(TcpipAddressText, NormalizeAddressGivesFourOctetsModulo256)
{
    // Missing octets become 0 and extra ones are dropped. 300 wraps to 44 (300 - 256), -1 to 255
    // and 999 to 231, while an octet with four digits, a leading space or an inner minus becomes
    // 0.
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"192.168.001.010", "192.168.1.10"},
        {"10.1", "10.1.0.0"},
        {"300.2.3.4", "44.2.3.4"},
        {"-1.2.3.4", "255.2.3.4"},
        {"1234.5.6.7", "0.5.6.7"},
        {"a.b.c.d", "0.0.0.0"},
        {"", "0.0.0.0"},
        {"999.768.512.256", "231.0.0.0"},
        {"1-2.3.4.5", "0.3.4.5"},
        {"1.2.3.4.5", "1.2.3.4"},
        {" 1.2.3.4", "0.2.3.4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NormalizeAddress(c.text), c.expected);
    }
    EXPECT_EQ(SplitOctets("192.168.1.10"), (Octets{"192", "168", "1", "10"}));
    EXPECT_EQ(octetsForStored(""), Octets{});
}

TEST(TcpipMultiString, ListToMultiStringSplitsAtCommasAndReturnsItsSize)
{
    using Bytes = std::vector<std::uint8_t>;
    // Commas and carriage returns end a string, and newlines and tabs are dropped. Each string
    // ends in a zero byte and one more zero closes the list, so empty text gives two zeros.
    const struct
    {
        const char* text;
        Bytes expected;
    } cases[] = {
        {"1.2.3.4", {'1', '.', '2', '.', '3', '.', '4', 0, 0}},
        {"1", {'1', 0, 0}},
        {"", {0, 0}},
        {"a,b", {'a', 0, 'b', 0, 0}},
        {"a\rb", {'a', 0, 'b', 0, 0}},
        {"a\n\tb", {'a', 'b', 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ListToMultiString(c.text), c.expected);
    }
    EXPECT_EQ(firstString(ListToMultiString("10.0.0.1,10.0.0.2")), "10.0.0.1");
}

TEST(TcpipFieldRules, RangeCheckCorrectsFirstAndOtherFields)
{
    const char* first = "Illegal input, please input value between 1~223.";
    const char* other = "Illegal input, please input value between 0~255.";
    // Fields 0, 8 and 20 take 1 to 223, and fields 1, 4 and 7 take 0 to 255. Text outside the
    // range is corrected to the nearer bound, while empty text or text holding a non-digit passes
    // this check.
    const struct
    {
        int field;
        const char* text;
        const char* message;  // nullptr: passes
        const char* corrected;
    } cases[] = {
        {0, "0", first, "1"},      {0, "224", first, "223"}, {0, "223", nullptr, ""}, {0, "1", nullptr, ""},
        {8, "000", first, "1"},    {20, "999", first, "223"}, {1, "256", other, "255"}, {1, "255", nullptr, ""},
        {4, "0", nullptr, ""},     {7, "-1", other, "0"},     {3, "", nullptr, ""},   {2, "1x", nullptr, ""},
        {0, "-5", first, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.text);
        const auto correction = checkRange(c.field, c.text);
        ASSERT_EQ(correction.has_value(), c.message != nullptr);
        if (correction) {
            EXPECT_EQ(correction->message, c.message);
            EXPECT_EQ(correction->text, c.corrected);
        }
    }
}

TEST(TcpipFieldRules, DefaultMaskFollowsTheAddressClass)
{
    const struct
    {
        int value;
        std::optional<Octets> mask;
    } cases[] = {
        {10, Octets{"255", "0", "0", "0"}},     {126, Octets{"255", "0", "0", "0"}},
        {127, Octets{"255", "255", "0", "0"}},  {191, Octets{"255", "255", "0", "0"}},
        {192, Octets{"255", "255", "255", "0"}}, {223, Octets{"255", "255", "255", "0"}},
        {224, std::nullopt},                    {2301, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(defaultMask(c.value), c.mask);
    }
    // advancingValue appends a typed digit to the octet text, so 19 then 2 gives 192. A dot adds
    // nothing, and 230 then 1 gives 2301, which then gets no mask.
    EXPECT_EQ(advancingValue("19", u'2'), 192);
    EXPECT_EQ(advancingValue("10", u'.'), 10);
    EXPECT_EQ(advancingValue("230", u'1'), 2301);
}

TEST(TcpipFieldRules, CharacterCheckAcceptsDigitsOnly)
{
    EXPECT_TRUE(holdsOnlyDigits(""));
    EXPECT_TRUE(holdsOnlyDigits("019"));
    EXPECT_FALSE(holdsOnlyDigits("1a"));
    EXPECT_FALSE(holdsOnlyDigits("-1"));
    EXPECT_FALSE(holdsOnlyDigits(" 1"));
}

}  // namespace
}  // namespace kavex::discovery
