// How devices of the table read as rows, which icon they get, and which
// directed broadcasts the PC's addresses give.

#include "discovery/AddressList.h"
#include "discovery/DeviceRow.h"
#include "discovery/tcpip/PlatformClass.h"
#include "platform/net/FakeAdapterSource.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kavex::discovery {
namespace {

// Builds a zeroed record. strncpy leaves at least the last byte of product as NUL. ssid is copied
// without its terminator, so an ssid as long as its field fills it with no NUL, which the
// full-length test relies on. The address is fixed, so every row has one.
protocol::VyroInfoRecord recordWith(const char* product, const char* ssid = "")
{
    protocol::VyroInfoRecord record{};
    std::strncpy(record.product, product, sizeof record.product - 1);
    std::memcpy(record.ssid, ssid, std::strlen(ssid));
    std::strcpy(record.vyroIP, "192.0.2.10");
    return record;
}

TEST(DeviceRow, IconFollowsHowTheDeviceTextBeginsIgnoringCase)
{
    // The image comes from a case-insensitive prefix: "QN7CC" gives 4, "QN7D0Q" 3, "QN7D0" 2,
    // "QN7B0" 1, anything else 0. The longer "QN7D0Q" wins over "QN7D0": "qn7d0qplus" is 3 but
    // "QN7D0x" is 2. Empty text, the shorter "QN7C" and a leading space all give 0.
    const struct {
        const char* device;
        int image;
    } cases[] = {
        {"QN7CC", 4},         {"qn7cc-router", 4}, {"QN7D0q", 3},  {"qn7d0qplus", 3}, {"QN7D0", 2},
        {"QN7D0Q", 3},        {"QN7D0x", 2},       {"QN7B0", 1},   {"QN7A1", 0},      {"", 0},
        {"QN7C", 0},          {" QN7B0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        EXPECT_EQ(deviceImageIndex(QString::fromLatin1(c.device)), c.image);
    }
}

TEST(DeviceRow, DeviceTextLosesOnlyItsLastLineFeed)
{
    // Only one trailing line feed is dropped. "\n" alone becomes empty, and "QN7B0\n\n" keeps one.
    EXPECT_EQ(deviceRowOf(recordWith("\n")).device, QString());
    EXPECT_EQ(deviceRowOf(recordWith("QN7B0\n\n")).device, QStringLiteral("QN7B0\n"));
    EXPECT_EQ(deviceRowOf(recordWith("QN7B0")).device, QStringLiteral("QN7B0"));
}

TEST(DeviceRow, FullLengthSsidIsTakenWholeAndMarkupStaysText)
{
    const char ssid32[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    // Markup stays literal text, and because "<b>" begins no known prefix the image is 0.
    const DeviceRow row = deviceRowOf(recordWith("<b>QN7B0</b>", ssid32));
    EXPECT_EQ(row.ssid, QString::fromLatin1(ssid32));
    EXPECT_EQ(row.device, QStringLiteral("<b>QN7B0</b>"));
    EXPECT_EQ(row.imageIndex, 0);
    EXPECT_EQ(row.ipAddress, QStringLiteral("192.0.2.10"));
}

TEST(DeviceRow, TextsThatAreNotUtf8ShowAsLatin1)
{
    EXPECT_EQ(deviceRowOf(recordWith("Caf\xc3\xa9")).device, QString::fromUtf8("Caf\xc3\xa9"));
    // Bytes that are not valid UTF-8 are read as Latin-1. Here both spellings end as the same
    // string.
    EXPECT_EQ(deviceRowOf(recordWith("Caf\xe9")).device, QString::fromUtf8("Caf\xc3\xa9"));
}

TEST(PlatformClass, ClassifiesTheReportedVersion)
{
    // Platform 1 with major 4: minor 0 is Win95 (refused), 10 is Win98, 90 and above WinMe.
    // Platform 2: major 4 is NT4, and 5 or above is NT5. Pairs that match no rule, such as 1/4/3
    // or NT 3.51, keep the initial class WinMe and count as supported. Platform 0 and unknown ids
    // give WinOther, which is refused.
    const struct {
        const char* name;
        std::uint32_t platform, major, minor;
        PlatformClass expected;
        bool supported;
    } cases[] = {
        {"Windows Me", 1, 4, 90, PlatformClass::WinMe, true},
        {"9x minor above 90", 1, 4, 95, PlatformClass::WinMe, true},
        {"Windows 98", 1, 4, 10, PlatformClass::Win98, true},
        {"Windows 95", 1, 4, 0, PlatformClass::Win95, false},
        {"9x minor 3 keeps the initial class", 1, 4, 3, PlatformClass::WinMe, true},
        {"NT 4", 2, 4, 0, PlatformClass::WinNT4, true},
        {"Windows 2000", 2, 5, 0, PlatformClass::WinNT5, true},
        {"Windows XP", 2, 5, 1, PlatformClass::WinNT5, true},
        {"NT 6", 2, 6, 0, PlatformClass::WinNT5, true},
        {"NT 3.51 keeps the initial class", 2, 3, 51, PlatformClass::WinMe, true},
        {"Win32s", 0, 3, 10, PlatformClass::WinOther, false},
        {"unknown platform", 7, 5, 1, PlatformClass::WinOther, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlatformClass found = classifyPlatform(c.platform, c.major, c.minor);
        EXPECT_EQ(found, c.expected);
        EXPECT_EQ(isSupported(found), c.supported);
    }
}

TEST(AddressList, OneRowPerAddressInChainOrder)
{
    net::FakeAdapterSource adapters;
    // The first adapter holds two addresses and the second one all-zero address.
    // collectAddressRows gives one row per address, adapter by adapter and address by address:
    // three rows, the all-zero one included.
    adapters.adapters = {
        {"eth0", "Wired", 2, {{"192.0.2.1", "255.255.255.0"}, {"198.51.100.1", "255.255.255.0"}}},
        {"wlan0", "Wireless", 3, {{"0.0.0.0", "0.0.0.0"}}},
    };
    const std::vector<AddressRow> rows = collectAddressRows(adapters);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].adapter, "Wired");
    EXPECT_EQ(rows[1].address, "198.51.100.1");
    EXPECT_EQ(rows[2].adapter, "Wireless");

    // When the source reports an error, the result is no rows at all, not a partial list.
    adapters.error = win32::ERROR_NOT_ENOUGH_MEMORY;
    EXPECT_TRUE(collectAddressRows(adapters).empty());
}

TEST(AddressList, DirectedBroadcastsAreDistinctAndSkipAdaptersWithoutAddressOrMask)
{
    const std::vector<AddressRow> rows = {
        {"a", "192.0.2.1", "255.255.255.0"},
        {"a", "192.0.2.77", "255.255.255.0"},  // same subnet: no second broadcast
        {"b", "0.0.0.0", "0.0.0.0"},           // no address: none
        {"c", "198.51.100.1", "255.255.0.0"},
        {"d", "203.0.113.5", "0.0.0.0"},       // no netmask: the limited broadcast went out already
    };
    EXPECT_EQ(directedBroadcasts(rows), (std::vector<std::string>{"192.0.2.255", "198.51.255.255"}));
}

}  // namespace
}  // namespace kavex::discovery
