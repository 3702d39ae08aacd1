/*
 * Tests adaptersFromInterfaces with hand-built interface snapshots. A table decides which
 * interfaces become adapters and which addresses each lists, and one more test checks that the
 * output keeps the input order. Every snapshot has index 3 and a description made of its name plus
 * " adapter".
 */
#include "platform/net/InterfaceAdapters.h"

#include <gtest/gtest.h>

#include <optional>

namespace kavex::net {
namespace {

QNetworkAddressEntry entry(const char* ip, const char* mask)
{
    QNetworkAddressEntry result;
    result.setIp(QHostAddress(QString::fromLatin1(ip)));
    // A null mask leaves the netmask unset, to cover an address that has none.
    if (mask != nullptr)
        result.setNetmask(QHostAddress(QString::fromLatin1(mask)));
    return result;
}

InterfaceSnapshot snapshot(const char* name, bool up, bool loopback, QList<QNetworkAddressEntry> entries)
{
    return {QString::fromLatin1(name), QString::fromLatin1(name) + QStringLiteral(" adapter"), 3, up, loopback, entries};
}

struct InterfaceCase
{
    const char* name;
    InterfaceSnapshot input;
    // nullopt means the interface must give no adapter at all; otherwise it must give exactly one,
    // with these addresses.
    std::optional<std::vector<IpAddressString>> expectedAddresses;  // nullopt: not listed
};

TEST(InterfaceAdapters, OneAdapterPerUsableInterface)
{
    const InterfaceCase cases[] = {
        {"IPv4 addresses in order, IPv6 left out",
         snapshot("eth0", true, false,
                  {entry("192.168.1.10", "255.255.255.0"), entry("fe80::1", "ffff:ffff:ffff:ffff::"),
                   entry("10.0.0.5", "255.0.0.0")}),
         std::vector<IpAddressString>{{"192.168.1.10", "255.255.255.0"}, {"10.0.0.5", "255.0.0.0"}}},
        {"up without IPv4 gives the empty entry", snapshot("wlan0", true, false, {entry("fe80::2", "ffff::")}),
         std::vector<IpAddressString>{{"0.0.0.0", "0.0.0.0"}}},
        {"up without any address", snapshot("eth1", true, false, {}),
         std::vector<IpAddressString>{{"0.0.0.0", "0.0.0.0"}}},
        {"address without a mask", snapshot("tun0", true, false, {entry("172.16.0.2", nullptr)}),
         std::vector<IpAddressString>{{"172.16.0.2", "0.0.0.0"}}},
        {"down interface is a disabled adapter", snapshot("eth2", false, false, {entry("192.168.5.1", "255.255.255.0")}),
         std::nullopt},
        {"loopback left out", snapshot("lo", true, true, {entry("127.0.0.1", "255.0.0.0")}), std::nullopt},
    };
    for (const InterfaceCase& row : cases) {
        // Names the failing row in each failure message.
        SCOPED_TRACE(row.name);
        const std::vector<AdapterInfo> adapters = adaptersFromInterfaces({row.input});
        if (!row.expectedAddresses) {
            EXPECT_TRUE(adapters.empty());
            continue;
        }
        // ASSERT returns from the whole test, so a wrong count ends the checks of all later rows;
        // it also keeps adapters[0] in range.
        ASSERT_EQ(adapters.size(), 1u);
        EXPECT_EQ(adapters[0].adapterName, row.input.name.toStdString());
        EXPECT_EQ(adapters[0].description, row.input.humanReadableName.toStdString());
        EXPECT_EQ(adapters[0].index, 3u);
        EXPECT_EQ(adapters[0].ipAddressList, *row.expectedAddresses);
    }
}

TEST(InterfaceAdapters, KeepTheOrderOfTheInterfaces)
{
    // The loopback is dropped and eth1 stays ahead of eth0, so the adapters are not sorted by
    // name.
    const std::vector<AdapterInfo> adapters = adaptersFromInterfaces({
        snapshot("lo", true, true, {entry("127.0.0.1", "255.0.0.0")}),
        snapshot("eth1", true, false, {entry("192.168.2.1", "255.255.255.0")}),
        snapshot("eth0", true, false, {entry("192.168.1.1", "255.255.255.0")}),
    });

    ASSERT_EQ(adapters.size(), 2u);
    EXPECT_EQ(adapters[0].adapterName, "eth1");
    EXPECT_EQ(adapters[1].adapterName, "eth0");
}

}  // namespace
}  // namespace kavex::net
