/*
 * Times the baseline that the end-to-end benchmarks set beside the suite's own searches. A bare
 * socket in the lab's PC broadcasts the query, and a second thread counts the distinct devices
 * that answer, using recvfrom. timePlainLoop yields an Outcome whose milliseconds is set only when
 * every expected device answered. report folds a series of such Outcomes into one printed line.
 */
#include "common/discovery_protocol/bench/PlainReceiveLoop.h"

#include "common/discovery_protocol/SocketReads.h"
#include "common/discovery_protocol/WireFormat.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <thread>

namespace kavex::protocol::bench {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start, Clock::time_point end)
{
    // A double in milliseconds keeps the fraction: 1500 microseconds gives 1.5.
    return std::chrono::duration<double, std::milli>(end - start).count();
}

Outcome timePlainLoop(const netlab::NetLab& lab, int devices, std::chrono::seconds patience)
{
    const netlab::ScopedNamespace pc = lab.enterPc();
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    // Gives the socket the same receive-buffer room as the client, so a burst of answers meets
    // both loops alike.
    makeRoomForABurstOfAnswers(socket);
    // recvfrom gives up after this many whole seconds without any datagram, and that ends the
    // receiver thread.
    const timeval quiet{patience.count(), 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &quiet, sizeof quiet);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    // sin_addr stays zero, so the socket receives on every address of the PC.
    local.sin_port = htons(DISCOVERY_PORT);
    if (!netlab::waitUntil(
            [&] { return ::bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0; }))
        throw std::runtime_error("port 9999 stays taken");

    Clock::time_point lastAnswer;
    // A set, so a device that answers all five queries counts once. The loop runs until `devices`
    // distinct senders are in.
    std::set<std::uint32_t> senders;
    std::thread receiver([&] {
        PacketBuffer buffer;
        while (static_cast<int>(senders.size()) < devices) {
            sockaddr_in sender{};
            socklen_t length = sizeof sender;
            const ssize_t read =
                ::recvfrom(socket, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&sender), &length);
            if (read < 0)
                return;  // quiet for too long
            // Byte 1 holds the packet type. Only answers count, so copies of the query that come
            // back to this port are not taken as senders.
            if (buffer[1] == NET_PACKET_TYPE_RES)
                senders.insert(sender.sin_addr.s_addr);
        }
        // Set only when all devices answered. Otherwise it is never read, because the early return
        // leaves found below devices.
        lastAnswer = Clock::now();
    });
    sockaddr_in broadcast = local;
    broadcast.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    const PacketBuffer query = makeQuery();
    // The clock starts before the first of the five copies, and answers are counted while the
    // later copies are still being sent.
    const Clock::time_point start = Clock::now();
    for (int copy = 0; copy < 5; ++copy) {
        ::sendto(socket, query.data(), query.size(), 0, reinterpret_cast<sockaddr*>(&broadcast), sizeof broadcast);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Joining first means senders and lastAnswer are no longer being written when they are read
    // below.
    receiver.join();
    ::close(socket);
    const int found = static_cast<int>(senders.size());
    if (found < devices)
        return {std::nullopt, found};
    return {millisecondsSince(start, lastAnswer), found};
}

void report(const char* what, const std::vector<Outcome>& outcomes, int devices)
{
    std::vector<double> milliseconds;
    // Starts at `devices` so that fewest reports the worst run. With 7 of 9 runs complete and one
    // run at 250, the line ends "7 of 9 runs found all (fewest found: 250)".
    int fewest = devices;
    for (const Outcome& outcome : outcomes) {
        if (outcome.milliseconds)
            milliseconds.push_back(*outcome.milliseconds);
        fewest = std::min(fewest, outcome.found);
    }
    std::printf("  %-36s", what);
    if (!milliseconds.empty())
        std::printf(" median %7.2f ms  min %7.2f ms  max %7.2f ms ", netlab::median(milliseconds),
                    *std::min_element(milliseconds.begin(), milliseconds.end()),
                    *std::max_element(milliseconds.begin(), milliseconds.end()));
    std::printf(" %zu of %zu runs found all", milliseconds.size(), outcomes.size());
    if (milliseconds.size() < outcomes.size())
        std::printf(" (fewest found: %d)", fewest);
    std::printf("\n");
}

}  // namespace kavex::protocol::bench
