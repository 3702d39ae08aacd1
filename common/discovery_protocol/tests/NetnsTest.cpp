// The client on a real network: the PC's namespace of a lab, with simulated
// devices answering from the LAN's namespace.

#include "common/discovery_protocol/DiscoveryClient.h"
#include "common/discovery_protocol/DottedAddress.h"
#include "common/discovery_protocol/PosixSocketApi.h"
#include "common/discovery_protocol/tests/HandedOver.h"
#include "common/discovery_protocol/tests/RecordingTraceSink.h"
#include "tools/netlab/NetLabTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kavex::protocol {
namespace {

using netlab::fileLines;
using netlab::waitUntil;
using testing::HandedOver;
using testing::RecordingTraceSink;

// Returns a sorted copy, for comparing devices whose answers come from different subnets or links
// in no fixed order.
std::vector<std::string> sorted(std::vector<std::string> addresses)
{
    std::sort(addresses.begin(), addresses.end());
    return addresses;
}

// True when any snapshot entry has a vyroIP equal to address; the flood test uses it to wait for
// one device among whatever else the table holds.
bool holds(const std::vector<VyroInfoRecord>& entries, const std::string& address)
{
    return std::any_of(entries.begin(), entries.end(),
                       [&](const VyroInfoRecord& entry) { return entry.vyroIP == address; });
}

// Each test gets its lab from NetLabTest. The fixture owns the socket API, the client under test
// and the record of what the client handed over.
class NetnsDiscovery : public netlab::NetLabTest {
protected:
    // Opens a client in the PC's namespace and, unless told otherwise, starts
    // its receive thread.
    void openClient(std::shared_ptr<TraceSink> trace = nullptr, bool startReceiving = true)
    {
        // The guard lives until the function returns, so the client's socket is created and bound
        // in the PC's namespace; a Linux socket stays in the namespace it was created in.
        const netlab::ScopedNamespace pc = lab().enterPc();
        client_.emplace(sockets_, DISCOVERY_PORT, std::move(trace));
        ASSERT_EQ(client_->open(), std::nullopt);
        // Set before the receive thread starts, so no record is stored without also reaching
        // handedOver_.
        client_->setRecordStored([this](const VyroInfoRecord& record) { handedOver_.add(record); });
        if (startReceiving)
            client_->StartReceiveThread();
    }

    DiscoveryClient<VyroInfoRecord>& client() { return *client_; }
    HandedOver& handedOver() { return handedOver_; }

    // The client's callback writes into handedOver_, which is declared after client_ and so would
    // be destroyed first; resetting here ends the client while handedOver_ still exists.
    void TearDown() override { client_.reset(); }

private:
    PosixSocketApi sockets_;
    // Optional, so the client is built only inside the PC's namespace and with the trace sink each
    // test chooses.
    std::optional<DiscoveryClient<VyroInfoRecord>> client_;
    HandedOver handedOver_;
};

TEST_F(NetnsDiscovery, SearchBroadcastsFiveQueriesAndStoresEachDeviceOnceInOrderOfFirstAnswers)
{
    const std::string log = lab().path("queries.log");
    const auto devices = lab().startDeviceSimulator({
        "--device", "addr=192.0.2.30,product=QN7D0,printer=HP LaserJet 1200",
        "--device", "addr=192.0.2.10,model=0x00010000",
        "--device", "addr=203.0.113.20,model=0x00020000,ssid=ABCDEFGHIJKLMNOPQRSTUVWXYZ012345",
        "--log", log,
    });
    auto trace = std::make_shared<RecordingTraceSink>();
    openClient(trace);
    client().SendQuery("255.255.255.255");

    // Fifteen answers, and our own five queries coming back.
    EXPECT_TRUE(waitUntil([&] { return trace->countStartingWith("from_addr") >= 20; }));
    // Each of the five looped-back queries is discarded as a command rather than stored.
    EXPECT_EQ(trace->countStartingWith("Discard >>> NET_PACKET_TYPE_CMD"), 5);
    // One log line per query: the simulator saw all five, each 512 bytes from the PC's port 9999.
    EXPECT_EQ(fileLines(log), std::vector<std::string>(5, "query from=192.0.2.1:9999 to=255.255.255.255 size=512"));

    const std::vector<std::string> order{"192.0.2.30", "192.0.2.10", "203.0.113.20"};
    EXPECT_EQ(handedOver().addresses(), order);
    const auto entries = client().snapshot();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_STREQ(entries[0].product, "QN7D0");
    EXPECT_STREQ(entries[0].printer, "HP LaserJet 1200");
    EXPECT_STREQ(entries[1].product, "QN7B0");
    EXPECT_STREQ(entries[2].product, "QN7A1");
    // The SSID is 32 characters long and must come back whole.
    EXPECT_STREQ(entries[2].ssid, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
}

TEST_F(NetnsDiscovery, AFullTablesBurstOfAnswersWaitsInTheSocketWhileTheReceiveThreadIsHeldUp)
{
    // One simulator plays MAX_NO_OF_VYRO devices, as many as the table holds.
    const auto devices = lab().startDeviceSimulator({"--count", std::to_string(MAX_NO_OF_VYRO)});
    const auto sent = [this] { return lab().lanUdpDatagramsSent(); };
    // Read before the client opens, so only datagrams sent after this point count toward the
    // burst.
    const long sentBefore = sent();
    // The receive thread is held back, so every answer has to wait in the socket's receive buffer.
    openClient(nullptr, false);
    client().SendQuery("255.255.255.255");
    // Every device answers each of the five copies, all of them in one burst;
    // nothing reads the socket meanwhile.
    ASSERT_TRUE(waitUntil([&] { return sent() - sentBefore >= 5 * MAX_NO_OF_VYRO; }));

    // The table reaches MAX_NO_OF_VYRO only if at least one answer from every device survived in
    // the buffer.
    client().StartReceiveThread();
    EXPECT_TRUE(waitUntil([&] { return client().snapshot().size() == std::size_t(MAX_NO_OF_VYRO); }))
        << client().snapshot().size() << " devices listed";
}

TEST_F(NetnsDiscovery, DirectedBroadcastOfEachSubnetReachesTheLan)
{
    const std::string log = lab().path("queries.log");
    const auto devices = lab().startDeviceSimulator(
        {"--device", "addr=192.0.2.10", "--device", "addr=198.51.100.10", "--log", log});
    openClient();
    for (const char* pcAddress : {"192.0.2.1", "198.51.100.1"})
        client().SendQuery(BroadcastOf(pcAddress, "255.255.255.0"));

    // Five queries per SendQuery and two calls make ten log lines.
    EXPECT_TRUE(waitUntil([&] { return fileLines(log).size() >= 10; }));
    std::vector<std::string> expected(5, "query from=192.0.2.1:9999 to=192.0.2.255 size=512");
    // resize keeps the first five lines and appends five for the second subnet, in the order the
    // queries were sent; each query leaves from the PC's address on its own subnet.
    expected.resize(10, "query from=198.51.100.1:9999 to=198.51.100.255 size=512");
    EXPECT_EQ(fileLines(log), expected);
    EXPECT_EQ(handedOver().waitFor(2), (std::vector<std::string>{"192.0.2.10", "198.51.100.10"}));
}

TEST_F(NetnsDiscovery, ThePortTakenByAnotherClientFailsTheBindUntilItIsReleased)
{
    // Both clients share one socket API and stay in the PC's namespace for the whole test.
    PosixSocketApi sockets;
    const netlab::ScopedNamespace pc = lab().enterPc();
    // Held by unique_ptr so it can be destroyed halfway to free the port; it uses another record
    // type, yet it still takes the same port.
    auto holder = std::make_unique<DiscoveryClient<WizardVyroInfoRecord>>(sockets);
    ASSERT_EQ(holder->open(), std::nullopt);

    DiscoveryClient<VyroInfoRecord> second(sockets);
    // open reports the step that failed together with its errno.
    EXPECT_EQ(second.open(), (OpenFailure{OpenStep::Bind, EADDRINUSE}));
    holder.reset();
    // The bind is retried once the holder is gone; 0 means it succeeded.
    EXPECT_EQ(second.rebind(), 0);
}

// The memory a flood costs is measured by discovery_flood_bench; here only
// what must hold.
TEST_F(NetnsDiscovery, FloodOfJunkKeepsTheTableBoundedAndTheNextSearchFindsTheDevice)
{
    const auto devices = lab().startDeviceSimulator({"--device", "addr=192.0.2.10,product=QN7D0"});
    openClient();

    // A second simulator in the LAN's namespace sends 100000 junk datagrams to the PC; the fixed
    // seed makes every run send the same junk.
    auto flood = lab().spawnInLan(
        {netlab::NetLab::deviceSimulator(), "--flood", "100000", "--target", "192.0.2.1", "--seed", "7"});
    // Waits up to five minutes; exit status 0 means the whole flood was sent.
    EXPECT_EQ(flood.wait(std::chrono::minutes(5)), 0);
    // Whatever junk was stored, the table never grows past MAX_NO_OF_VYRO.
    EXPECT_LE(client().snapshot().size(), std::size_t(MAX_NO_OF_VYRO));

    client().ClearDeviceTable();
    client().SendQuery("255.255.255.255");
    EXPECT_TRUE(waitUntil([&] { return holds(client().snapshot(), "192.0.2.10"); }));
}

// A PC cabled straight to a device: no default route, so Linux refuses the
// limited broadcast unless it is told which link to use.
class NetnsDiscoveryWithoutDefaultRoute : public NetnsDiscovery {
protected:
    netlab::NetLabOptions labOptions() const override { return {.defaultRoute = false}; }
};

TEST_F(NetnsDiscoveryWithoutDefaultRoute, LimitedBroadcastFindsADeviceOnAnotherSubnet)
{
    const std::string log = lab().path("queries.log");
    const auto devices = lab().startDeviceSimulator(
        {"--device", "addr=192.0.2.10", "--device", "addr=203.0.113.20,product=QN7CC", "--log", log});
    openClient();
    client().SendQuery("255.255.255.255");

    EXPECT_EQ(sorted(handedOver().waitFor(2)), (std::vector<std::string>{"192.0.2.10", "203.0.113.20"}));
    EXPECT_EQ(fileLines(log), std::vector<std::string>(5, "query from=192.0.2.1:9999 to=255.255.255.255 size=512"));
}

// Two links, the default route on the first: the second link gets the limited
// broadcast only when it is sent out of each link.
class NetnsDiscoveryOnTwoLinks : public NetnsDiscovery {
protected:
    netlab::NetLabOptions labOptions() const override { return {.secondLan = true}; }
};

TEST_F(NetnsDiscoveryOnTwoLinks, LimitedBroadcastLeavesOnEveryLinkAndEachDeviceIsStoredOnce)
{
    const std::string firstLog = lab().path("first.log");
    const std::string secondLog = lab().path("second.log");
    const auto first = lab().startDeviceSimulator({"--device", "addr=192.0.2.10", "--log", firstLog});
    // This simulator runs on the second LAN, so its log shows only what reached that link.
    const auto second = lab().startDeviceSimulator({"--device", "addr=203.0.113.20", "--log", secondLog},
                                                   netlab::LabSide::SecondLan);
    openClient();
    client().SendQuery("255.255.255.255");

    EXPECT_EQ(sorted(handedOver().waitFor(2)), (std::vector<std::string>{"192.0.2.10", "203.0.113.20"}));
    EXPECT_EQ(fileLines(firstLog),
              std::vector<std::string>(5, "query from=192.0.2.1:9999 to=255.255.255.255 size=512"));
    EXPECT_EQ(fileLines(secondLog),
              std::vector<std::string>(5, "query from=203.0.113.1:9999 to=255.255.255.255 size=512"));
    // Each device answered five times, yet it is stored once.
    EXPECT_EQ(client().snapshot().size(), 2u);
}

}  // namespace
}  // namespace kavex::protocol
