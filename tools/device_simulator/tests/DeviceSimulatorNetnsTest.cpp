// The device-simulator program in a lab, seen from a plain socket on the PC.

#include "common/discovery_protocol/WireFormat.h"
#include "tools/netlab/NetLabTest.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace kavex::simulator {
namespace {

using namespace kavex::protocol;

// Each test gets its lab from NetLabTest; lab() gives the lab's paths, its simulator launcher and
// entry into the PC namespace.
class NetnsDeviceSimulator : public netlab::NetLabTest {};

TEST_F(NetnsDeviceSimulator, AnswersAQueryFromEachDeviceAddressToPort9999AndLogsIt)
{
    const std::string log = lab().path("simulator.log");
    // One device for each distinct outcome: a normal answer, a short one, an oversized one and a
    // malformed one that keeps the normal size.
    auto simulator = lab().startDeviceSimulator({
        "--device", "addr=192.0.2.10,product=QN7D0",
        "--device", "addr=192.0.2.11,answer=short",
        "--device", "addr=198.51.100.12,answer=oversized",
        "--device", "addr=203.0.113.13,answer=wrong-command",
        "--log", log,
    });

    int pc = -1;
    {
        // A socket stays in the network namespace it was created in, so only its creation needs to
        // happen inside the PC namespace.
        const netlab::ScopedNamespace inPc = lab().enterPc();
        pc = ::socket(AF_INET, SOCK_DGRAM, 0);
    }
    const int on = 1;
    ::setsockopt(pc, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    const timeval patience{20, 0};
    ::setsockopt(pc, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(DISCOVERY_PORT);
    // Bound to the discovery port because the simulator answers to that port whatever the query's
    // source port.
    ASSERT_EQ(::bind(pc, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
    sockaddr_in broadcast = local;
    broadcast.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    const PacketBuffer query = makeQuery();
    ::sendto(pc, query.data(), query.size(), 0, reinterpret_cast<sockaddr*>(&broadcast), sizeof broadcast);

    // Each answer's size by its source; our own query comes back too.
    std::map<std::string, std::size_t> answers;
    while (answers.size() < 4) {
        std::array<std::uint8_t, 2048> bytes;
        sockaddr_in sender{};
        socklen_t length = sizeof sender;
        const ssize_t size = ::recvfrom(pc, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&sender), &length);
        ASSERT_GT(size, 0) << "an answer is missing";
        // Byte 1 is the packet type; the looped-back query carries the command type, while every
        // answer used here carries the response type.
        if (bytes[1] == NET_PACKET_TYPE_CMD)
            continue;
        EXPECT_EQ(ntohs(sender.sin_port), DISCOVERY_PORT);
        // The map is keyed by source address, so four distinct entries mean one answer from each
        // device.
        answers[inet_ntoa(sender.sin_addr)] = static_cast<std::size_t>(size);
    }
    ::close(pc);
    const std::map<std::string, std::size_t> expected{
        {"192.0.2.10", 512}, {"192.0.2.11", 8}, {"198.51.100.12", 600}, {"203.0.113.13", 512}};
    EXPECT_EQ(answers, expected);

    EXPECT_EQ(simulator.stop(), 0);
    std::ifstream logFile(log);
    std::string line;
    std::getline(logFile, line);
    // Only the first log line is checked: the query itself, from the PC's port 9999 to the
    // broadcast address.
    EXPECT_EQ(line, "query from=192.0.2.1:9999 to=255.255.255.255 size=512");
}

}  // namespace
}  // namespace kavex::simulator
