/*
 * Tests SubnetCheck against a fake adapter list, a recording socket layer and a fake UI, so no
 * real network is touched. sameSubnet should answer 1 only when the server shares a subnet with a
 * usable adapter address. Errors should show their message box and count as 0. bcastMsg should
 * send five queries to the broadcast address of each usable address. The fixture opens the client
 * in its constructor so broadcasts reach the recording sockets, and every test reads what was sent
 * or shown afterwards.
 */
#include "spoolkit/ports/SubnetCheck.h"

#include "common/discovery_protocol/RecordingSocketApi.h"
#include "platform/net/FakeAdapterSource.h"
#include "platform/ui/FakeUi.h"

#include <gtest/gtest.h>

#include <map>

namespace kavex::spoolkit {
namespace {

using net::AdapterInfo;

// Builds one adapter, always named eth0, from (address, mask) string pairs, so a case can list
// several addresses on one adapter.
AdapterInfo adapter(std::vector<net::IpAddressString> addresses)
{
    AdapterInfo info;
    info.adapterName = "eth0";
    info.ipAddressList = std::move(addresses);
    return info;
}

class PortsSubnetCheck : public ::testing::Test
{
protected:
    PortsSubnetCheck() { client.open(); }

    // How many queries went to each address.
    std::map<std::string, int> queriesSent() const
    {
        std::map<std::string, int> counts;
        for (const auto& datagram : sockets.sent())
            ++counts[datagram.address];
        return counts;
    }

    net::FakeAdapterSource adapters;
    ui::FakeUi ui;
    protocol::RecordingSocketApi sockets;
    protocol::DiscoveryClient<protocol::WizardVyroInfoRecord> client{sockets};
    // Declared last because it is built from the three members above it, which must already exist.
    SubnetCheck check{adapters, ui, client};
};

TEST_F(PortsSubnetCheck, ServerOnALocalSubnetIsFoundAndUnusableEntriesAreSkipped)
{
    struct Case
    {
        const char* name;
        std::vector<AdapterInfo> adapters;
        const char* server;
        int expected;
    };
    const Case cases[] = {
        {"same /24", {adapter({{"192.168.1.5", "255.255.255.0"}})}, "192.168.1.20", 1},
        {"other /24", {adapter({{"192.168.2.5", "255.255.255.0"}})}, "192.168.1.20", 0},
        {"second adapter's second address",
         {adapter({{"0.0.0.0", "0.0.0.0"}}), adapter({{"10.0.0.5", "255.0.0.0"}, {"192.168.1.5", "255.255.255.0"}})},
         "192.168.1.20", 1},
        {"address 0.0.0.0 skipped although its mask would match", {adapter({{"0.0.0.0", "255.255.255.0"}})},
         "0.0.0.9", 0},
        {"mask that is no address skipped", {adapter({{"192.168.1.5", "bogus"}})}, "192.168.1.20", 0},
        {"no adapters", {}, "192.168.1.20", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces the adapter list on the shared fixture instead of building a new
        // check.
        adapters.adapters = c.adapters;
        EXPECT_EQ(check.sameSubnet(c.server), c.expected);
    }
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(PortsSubnetCheck, ErrorsShowTheirMessageAndCountAsAnotherSubnet)
{
    adapters.adapters = {adapter({{"192.168.1.5", "255.255.255.0"}})};
    // The broadcast address and a host name both end in the inet_addr() error box, once each, and
    // both count as another subnet.
    EXPECT_EQ(check.sameSubnet("255.255.255.255"), 0);
    EXPECT_EQ(check.sameSubnet("printer.lan"), 0);
    // Once the fake adapter source fails with ERROR_NO_DATA, which is 232 in the box texts,
    // sameSubnet and bcastMsg each show the sizing error and return 0.
    adapters.error = win32::ERROR_NO_DATA;
    EXPECT_EQ(check.sameSubnet("192.168.1.20"), 0);
    EXPECT_EQ(check.bcastMsg(), 0);

    std::vector<QString> texts;
    for (const auto& box : ui.boxes())
        texts.push_back(box.text);
    EXPECT_EQ(texts, (std::vector<QString>{"inet_addr() error!", "inet_addr() error!",
                                           "GetAdaptersInfo sizing failed with error 232\n",
                                           "GetAdaptersInfo sizing failed with error 232\n"}));
    // Nothing was sent, because the failing bcastMsg never got as far as sending.
    EXPECT_TRUE(sockets.sent().empty());
}

TEST_F(PortsSubnetCheck, BroadcastGoesFiveTimesToEachUsableAddressUnmerged)
{
    adapters.adapters = {
        adapter({{"10.0.0.5", "255.0.0.0"}, {"0.0.0.0", "0.0.0.0"}}),
        adapter({{"192.168.1.5", "255.255.255.0"}, {"192.168.1.6", "255.255.255.0"}}),
    };
    EXPECT_EQ(check.bcastMsg(), 0);
    EXPECT_EQ(queriesSent(), (std::map<std::string, int>{{"10.255.255.255", 5}, {"192.168.1.255", 10}}));
    EXPECT_TRUE(ui.boxes().empty());
}

}  // namespace
}  // namespace kavex::spoolkit
