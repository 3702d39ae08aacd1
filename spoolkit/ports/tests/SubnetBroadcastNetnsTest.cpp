// bcastMsg on a real network: the PC's namespace of a lab, its adapters read
// from the system, the device simulator logging what reaches the LAN.

#include "spoolkit/ports/SubnetCheck.h"

#include "common/discovery_protocol/PosixSocketApi.h"
#include "platform/net/SystemAdapterSource.h"
#include "platform/ui/FakeUi.h"
#include "tools/netlab/NetLabTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace kavex::spoolkit {
namespace {

std::vector<std::string> linesOf(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

using PortsSubnetBroadcastNetns = netlab::NetLabTest;

TEST_F(PortsSubnetBroadcastNetns, QueriesReachTheLanOnEachSubnetOfThePc)
{
    const std::string log = lab().path("queries.log");
    const auto devices =
        lab().startDeviceSimulator({"--device", "addr=192.0.2.10", "--device", "addr=198.51.100.10", "--log", log});

    protocol::PosixSocketApi sockets;
    ui::FakeUi ui;
    std::optional<protocol::DiscoveryClient<protocol::WizardVyroInfoRecord>> client;
    {
        const netlab::ScopedNamespace pc = lab().enterPc();
        client.emplace(sockets);
        ASSERT_EQ(client->open(), std::nullopt);
        net::SystemAdapterSource adapters;
        SubnetCheck check(adapters, ui, *client);
        EXPECT_EQ(check.bcastMsg(), 0);
        EXPECT_EQ(check.sameSubnet("192.0.2.10"), 1);
        EXPECT_EQ(check.sameSubnet("203.0.113.10"), 0);
    }

    EXPECT_TRUE(netlab::waitUntil([&] { return linesOf(log).size() >= 10; }));
    std::vector<std::string> expected(5, "query from=192.0.2.1:9999 to=192.0.2.255 size=512");
    expected.resize(10, "query from=198.51.100.1:9999 to=198.51.100.255 size=512");
    EXPECT_EQ(linesOf(log), expected);
    EXPECT_TRUE(ui.boxes().empty());
}

}  // namespace
}  // namespace kavex::spoolkit
