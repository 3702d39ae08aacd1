/*
 * Runs ValidateSettings over tables of TcpipFields built from sparse field maps. It checks either
 * that nothing is returned or that the first failure's message, focus target, field index and
 * select flag match. Fields are numbered from 1: 1–4 address, 5–8 mask, 9–12 gateway, 13–16 the 9x
 * DNS server, 17–20 preferred DNS and 21–24 alternate DNS. ValidateSettings also rewrites the
 * fields it is given, filling blank octets with zeros and moving a lone alternate DNS server up.
 * The later tests check those rewrites, including ones made before a failure.
 */
#include "discovery/tcpip/tests/TcpipTestMachine.h"
#include "discovery/tcpip/ValidateSettings.h"

#include <gtest/gtest.h>

#include <map>

namespace kavex::discovery {
namespace {

using Focus = ValidationFailure::Focus;

// Fields given as "Memo<n>" = text; every other field is empty.
using FieldTexts = std::map<int, QString>;

// Field numbers from 1 are stored at index number minus 1. DNS defaults to on and the host to
// "pc", so the 9x host check passes unless a case clears the host.
TcpipFields fieldsOf(const FieldTexts& texts, bool dhcp, bool dns = true, const QString& host = "pc")
{
    TcpipFields fields;
    for (const auto& [memo, text] : texts)
        fields.memo[memo - 1] = text;
    fields.dhcp = dhcp;
    fields.dns = dns;
    fields.host = host;
    return fields;
}

const FieldTexts kStatic = {{1, "192"}, {2, "168"}, {3, "1"}, {4, "10"},
                            {5, "255"}, {6, "255"}, {7, "255"}, {8, "0"}};

// The base map is taken by value, so kStatic is never changed. Each entry in changes overrides or
// adds one field.
FieldTexts with(FieldTexts texts, const FieldTexts& changes)
{
    for (const auto& [memo, text] : changes)
        texts[memo] = text;
    return texts;
}

TEST(TcpipValidateSettings, RefusesWithTheFirstFailingStep)
{
    const struct
    {
        const char* name;
        TcpipFields fields;
        bool ntStyle;
        const char* message;  // nullptr: accepted
        Focus focus;
        // focusMemo is counted from 1 here, while failure->field is an index from 0.
        int focusMemo;  // 1-based, 0 for none
        bool select;
    } cases[] = {
        {"complete static address", fieldsOf(kStatic, false), true, nullptr, Focus::Stay, 0, false},
        {"third octet empty", fieldsOf(with(kStatic, {{3, ""}}), false), true,
         "The IP address is incomplete. Please fill in the blank field.", Focus::Field, 3, false},
        {"first empty octet is focused", fieldsOf(with(kStatic, {{2, ""}, {4, ""}}), false), true,
         "The IP address is incomplete. Please fill in the blank field.", Focus::Field, 2, false},
        {"loopback", fieldsOf(with(kStatic, {{1, "127"}, {2, "0"}, {3, "0"}, {4, "1"}}), false), true,
         "The specified IP address is not valid.", Focus::Field, 1, true},
        {"first octet 224", fieldsOf(with(kStatic, {{1, "224"}}), false), true,
         "The specified IP address is not valid.", Focus::Field, 1, true},
        {"first octet 0", fieldsOf(with(kStatic, {{1, "0"}}), false), true, "The specified IP address is not valid.",
         Focus::Field, 1, true},
        {"mask incomplete", fieldsOf(with(kStatic, {{7, ""}}), false), true,
         "The Subnet Mask is incomplete. Please fill in the blank field.", Focus::Field, 7, false},
        {"mask all ones", fieldsOf(with(kStatic, {{8, "255"}}), false), true, "The Subnet Mask specified is not valid.",
         Focus::Field, 8, true},
        {"mask 255.0.255.0 is accepted", fieldsOf(with(kStatic, {{6, "0"}, {7, "255"}}), false), true, nullptr,
         Focus::Stay, 0, false},
        {"DHCP skips empty address and mask", fieldsOf({}, true), true, nullptr, Focus::Stay, 0, false},
        {"gateway without first octet", fieldsOf(with(kStatic, {{10, "1"}}), false), true,
         "The gateway address is incomplete. Please fill in the blank field.", Focus::Field, 9, false},
        {"preferred DNS without first octet", fieldsOf({{18, "0"}}, true), true,
         "The preferred DNS server is incomplete. Please fill in the blank field.", Focus::Field, 17, false},
        {"alternate DNS without first octet", fieldsOf({{17, "10"}, {24, "1"}}, true), true,
         "The alternate DNS server is incomplete. Please fill in the blank field.", Focus::Field, 21, false},
        {"alternate equals preferred",
         fieldsOf({{17, "10"}, {18, "0"}, {19, "0"}, {20, "1"}, {21, "10"}, {22, "0"}, {23, "0"}, {24, "1"}}, true),
         true,
         "The alternate DNS server cannot be the same as the preferred DNS server. Please enter a different IP "
         "address for the alternate DNS server.",
         Focus::Stay, 0, false},
        {"010 and 10 differ",
         fieldsOf({{17, "010"}, {18, "0"}, {19, "0"}, {20, "1"}, {21, "10"}, {22, "0"}, {23, "0"}, {24, "1"}}, true),
         true, nullptr, Focus::Stay, 0, false},
        {"9x DNS on without host", fieldsOf({}, true, true, ""), false,
         "To use DNS, you must specify a host name for your computer.", Focus::Host, 0, false},
        {"9x DNS off without host", fieldsOf({}, true, false, ""), false, nullptr, Focus::Stay, 0, false},
        {"9x DNS without first octet", fieldsOf({{15, "1"}}, true), false,
         "The DNS address is incomplete. Please fill in the blank field.", Focus::Field, 13, false},
        {"NT ignores the 9x host", fieldsOf({}, true, true, ""), true, nullptr, Focus::Stay, 0, false},
        // Text that reached a field past the key filter (an input method, a paste).
        {"letters in the address", fieldsOf(with(kStatic, {{3, "1a"}}), false), true,
         "Invalid characters! Please enter only digit characters.", Focus::Field, 3, true},
        {"a blank in the mask", fieldsOf(with(kStatic, {{6, " 25"}}), false), true,
         "Invalid characters! Please enter only digit characters.", Focus::Field, 6, true},
        {"gateway octet above 255", fieldsOf(with(kStatic, {{9, "10"}, {11, "300"}}), false), true,
         "Illegal input, please input value between 0~255.", Focus::Field, 11, true},
        {"preferred DNS starting at 0", fieldsOf({{17, "0"}}, true), true,
         "Illegal input, please input value between 1~223.", Focus::Field, 17, true},
        {"9x DNS server with a sign", fieldsOf({{13, "-1"}}, true), false,
         "Invalid characters! Please enter only digit characters.", Focus::Field, 13, true},
        {"9x DNS off: its fields are not written", fieldsOf({{13, "x"}}, true, false), false, nullptr, Focus::Stay, 0,
         false},
        {"DHCP: address and mask are not written", fieldsOf(with(kStatic, {{2, "x"}}), true), true, nullptr,
         Focus::Stay, 0, false},
    };
    // Each case is copied because ValidateSettings can rewrite the fields it is handed, and the
    // table is const.
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        const auto failure = ValidateSettings(c.fields, c.ntStyle);
        // Stops the case when the expectation disagrees, so a failure is never read when none was
        // returned.
        ASSERT_EQ(failure.has_value(), c.message != nullptr);
        if (!failure)
            continue;
        EXPECT_EQ(failure->message, c.message);
        EXPECT_EQ(failure->focus, c.focus);
        if (c.focus == Focus::Field) {
            EXPECT_EQ(failure->field, c.focusMemo - 1);
        }
        EXPECT_EQ(failure->selectText, c.select);
    }
}

TEST(TcpipValidateSettings, CompletesAddressesBeforeTheyAreWritten)
{
    const struct
    {
        const char* name;
        TcpipFields fields;
        bool ntStyle;
        int firstMemo;
        Octets expected;
        int secondMemo;  // 0: not checked
        Octets expectedSecond;
    } cases[] = {
        {"gateway 10 becomes 10.0.0.0", fieldsOf(with(kStatic, {{9, "10"}}), false), true, 9, {"10", "0", "0", "0"},
         0, {}},
        {"lone alternate moves up", fieldsOf({{21, "10"}, {24, "2"}}, true), true, 17, {"10", "0", "0", "2"}, 21, {}},
        {"9x DNS gets its zeros", fieldsOf({{13, "192"}, {14, "168"}}, true), false, 13, {"192", "168", "0", "0"}, 0,
         {}},
        {"9x DNS off keeps its blanks", fieldsOf({{13, "192"}}, true, false), false, 13, {"192", "", "", ""}, 0, {}},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ValidateSettings(c.fields, c.ntStyle).has_value());
        EXPECT_EQ(c.fields.octets(c.firstMemo - 1), c.expected);
        if (c.secondMemo) {
            EXPECT_EQ(c.fields.octets(c.secondMemo - 1), c.expectedSecond);
        }
    }
}

TEST(TcpipValidateSettings, CorrectionsBeforeAFailureStayMade)
{
    TcpipFields fields = fieldsOf({{9, "10"}, {17, "10"}, {18, "0"}, {19, "0"}, {20, "0"}, {21, "10"}}, true);
    ASSERT_TRUE(ValidateSettings(fields, true).has_value());
    EXPECT_EQ(fields.octets(kGatewayField), (Octets{"10", "0", "0", "0"}));
    EXPECT_EQ(fields.octets(kAlternateDnsField), (Octets{"10", "0", "0", "0"}));
}

}  // namespace
}  // namespace kavex::discovery
