// The client over the recording socket layer: its sockets are bound to
// loopback and its queries are recorded, never sent.

#include "common/discovery_protocol/DiscoveryClient.h"
#include "common/discovery_protocol/RecordingSocketApi.h"
#include "common/discovery_protocol/tests/HandedOver.h"
#include "common/discovery_protocol/tests/TestDatagrams.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace kavex::protocol {
namespace {

using testing::HandedOver;
using testing::LoopbackSocket;
using testing::answerNamed;
using testing::datagramOf;
using testing::ipv4;

bool portIsFree(std::uint16_t port)
{
    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in local = ipv4("127.0.0.1", port);
    const bool free = ::bind(probe, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
    ::close(probe);
    return free;
}

TEST(DiscoveryClient, OpenStopsAtTheFailingStepAndReportsItsNumber)
{
    // One failure for each step of open; each must come back as the same step and number.
    const OpenFailure failures[] = {
        {OpenStep::Startup, 10091},
        {OpenStep::Socket, EMFILE},
        {OpenStep::Broadcast, EACCES},
        {OpenStep::Bind, EADDRINUSE},
    };
    // A fresh RecordingSocketApi for each case, so failNext affects only this client's open.
    for (const OpenFailure& failure : failures) {
        SCOPED_TRACE(static_cast<int>(failure.step));
        RecordingSocketApi sockets;
        sockets.failNext(failure.step, failure.error);
        DiscoveryClient<VyroInfoRecord> client(sockets);
        EXPECT_EQ(client.open(), failure);
        // A failed open leaves no port bound, whichever step failed.
        EXPECT_EQ(sockets.boundPort(), 0);
    }
    RecordingSocketApi sockets;
    DiscoveryClient<VyroInfoRecord> client(sockets);
    EXPECT_EQ(client.open(), std::nullopt);
    EXPECT_NE(sockets.boundPort(), 0);
}

TEST(DiscoveryClient, SendsFiveQueriesToTheAddressAtTheDiscoveryPort)
{
    RecordingSocketApi sockets;
    DiscoveryClient<WizardVyroInfoRecord> client(sockets);
    ASSERT_EQ(client.open(), std::nullopt);

    // One call sends five copies. A malformed address such as 192.0.2 adds none, so there are five
    // datagrams in all.
    client.SendQuery("255.255.255.255");
    client.SendQuery("192.0.2");  // not dotted decimal: nothing is sent
    const PacketBuffer query = makeQuery();
    const auto sent = sockets.sent();
    // Every copy goes to the given address at the discovery port and carries the bytes of
    // makeQuery.
    ASSERT_EQ(sent.size(), 5u);
    for (const auto& datagram : sent) {
        EXPECT_EQ(datagram.address, "255.255.255.255");
        EXPECT_EQ(datagram.port, DISCOVERY_PORT);
        EXPECT_EQ(datagram.bytes, std::vector<std::uint8_t>(query.begin(), query.end()));
    }

    // After closeSocket a query sends nothing more, and exactly one socket has been closed.
    client.closeSocket();
    client.SendQuery("192.0.2.255");
    EXPECT_EQ(sockets.sent().size(), 5u);
    EXPECT_EQ(sockets.closedSockets().size(), 1u);
}

TEST(DiscoveryClient, LimitedBroadcastLeavesThroughEveryLinkWhenOneRouteCannotCarryIt)
{
    // Each sent copy as (address, interface index), 0 where routing chose.
    using Sends = std::vector<std::pair<std::string, unsigned>>;
    const auto fiveTimes = [](const Sends& copy) {
        Sends all;
        for (int i = 0; i < 5; ++i)
            all.insert(all.end(), copy.begin(), copy.end());
        return all;
    };
    const struct
    {
        const char* name;
        std::vector<unsigned> links;
        bool unroutable;
        const char* address;
        Sends sent;
    } cases[] = {
        {"one link with a route: as routed", {2}, false, "255.255.255.255", fiveTimes({{"255.255.255.255", 0}})},
        {"one link without a route: out of it", {2}, true, "255.255.255.255", fiveTimes({{"255.255.255.255", 2}})},
        {"two links: out of each", {2, 5}, false, "255.255.255.255",
         fiveTimes({{"255.255.255.255", 2}, {"255.255.255.255", 5}})},
        {"no link and no route: nothing leaves", {}, true, "255.255.255.255", {}},
        {"a directed broadcast is routed as ever", {2, 5}, true, "192.0.2.255", fiveTimes({{"192.0.2.255", 0}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSocketApi sockets;
        sockets.setBroadcastInterfaces(c.links);
        sockets.setLimitedBroadcastUnroutable(c.unroutable);
        DiscoveryClient<VyroInfoRecord> client(sockets);
        ASSERT_EQ(client.open(), std::nullopt);
        // Each per-link send is repeated five times, so two links give ten datagrams.
        client.SendQuery(c.address);
        Sends sent;
        for (const auto& datagram : sockets.sent()) {
            EXPECT_EQ(datagram.port, DISCOVERY_PORT);
            sent.emplace_back(datagram.address, datagram.interfaceIndex);
        }
        EXPECT_EQ(sent, c.sent);
    }
}

TEST(DiscoveryClient, AfterAFailedBindTheSecondBindMakesAWorkingClient)
{
    RecordingSocketApi sockets;
    sockets.failNext(OpenStep::Bind, EADDRINUSE);
    DiscoveryClient<VyroInfoRecord> client(sockets);
    ASSERT_EQ(client.open(), (OpenFailure{OpenStep::Bind, EADDRINUSE}));
    // rebind returns 0 on success, and the client then receives on the newly bound port just as
    // after a clean open.
    EXPECT_EQ(client.rebind(), 0);

    HandedOver handedOver;
    client.setRecordStored([&](const VyroInfoRecord& record) { handedOver.add(record); });
    client.StartReceiveThread();
    LoopbackSocket("127.0.0.2").sendTo(sockets.boundPort(), datagramOf(answerNamed("QN7B0")));
    // waitFor returns after 20 seconds with whatever has arrived, so a thread that never reads
    // fails here instead of hanging.
    EXPECT_EQ(handedOver.waitFor(1), std::vector<std::string>{"127.0.0.2"});
}

TEST(DiscoveryClient, ReceiveThreadHandsOverEachDeviceOnceInTheOrderOfFirstAnswers)
{
    RecordingSocketApi sockets;
    DiscoveryClient<VyroInfoRecord> client(sockets);
    ASSERT_EQ(client.open(), std::nullopt);
    HandedOver handedOver;
    client.setRecordStored([&](const VyroInfoRecord& record) { handedOver.add(record); });
    client.StartReceiveThread();

    LoopbackSocket pc("127.0.0.1");
    const PacketBuffer query = makeQuery();
    LoopbackSocket devices[] = {LoopbackSocket("127.0.0.30"), LoopbackSocket("127.0.0.10"),
                                LoopbackSocket("127.0.0.20")};
    for (int copy = 0; copy < 5; ++copy) {
        // The client's own query arriving back must be ignored, not handed over.
        pc.sendTo(sockets.boundPort(), {query.begin(), query.end()});  // a query coming back
        // Each device answers in all five rounds, yet must be handed over only once.
        for (const LoopbackSocket& device : devices)
            device.sendTo(sockets.boundPort(), datagramOf(answerNamed("QN7B0")));
    }
    // The last device answers after everything else was read.
    LoopbackSocket("127.0.0.40").sendTo(sockets.boundPort(), datagramOf(answerNamed("QN7A1")));

    // The order of first answers, not of addresses: 30 before 10 before 20, then 40.
    const std::vector<std::string> expected{"127.0.0.30", "127.0.0.10", "127.0.0.20", "127.0.0.40"};
    EXPECT_EQ(handedOver.waitFor(4), expected);
    std::vector<std::string> stored;
    for (const VyroInfoRecord& entry : client.snapshot())
        stored.emplace_back(entry.vyroIP);
    // The table's snapshot holds the same order as the handovers.
    EXPECT_EQ(stored, expected);
}

TEST(DiscoveryClient, DestroyingTheClientEndsItsReceiveThreadAndReleasesTheSocket)
{
    RecordingSocketApi sockets;
    std::uint16_t port = 0;
    {
        DiscoveryClient<VyroInfoRecord> client(sockets);
        ASSERT_EQ(client.open(), std::nullopt);
        client.StartReceiveThread();
        port = sockets.boundPort();
        // While the client lives, its socket holds the port.
        EXPECT_FALSE(portIsFree(port));
    }
    // The thread holds the socket until it has woken up and ended.
    bool released = false;
    // Polls for up to 2000 × 10 ms, that is 20 seconds, because the port is freed only once the
    // thread has woken and ended after the client is gone.
    for (int i = 0; i < 2000 && !released; ++i) {
        released = portIsFree(port);
        if (!released)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(released);
}

}  // namespace
}  // namespace kavex::protocol
