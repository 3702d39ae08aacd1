// discovery_protocol_bench_e2e [RUNS]: in a network lab with 255 simulated
// devices, the time from the first query until all 255 devices are in the
// client's table, beside a plain recvfrom loop that collects the same 255
// answers after the same five queries. Two ways of answering: spaced as on a
// 100 Mbit/s wire, and all answers to a query in one burst, which overflows
// the default receive buffer. Needs root (it builds the lab).

#include "common/discovery_protocol/DiscoveryClient.h"
#include "common/discovery_protocol/PosixSocketApi.h"
#include "tools/netlab/NetLab.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace kavex::protocol;
using Clock = std::chrono::steady_clock;
constexpr int devices = MAX_NO_OF_VYRO;
// How long a search may take before the devices missing are given up.
constexpr auto patience = std::chrono::seconds(3);

// A search's result: the time until the last device, or how many were found.
struct Outcome {
    std::optional<double> milliseconds;
    int found = 0;
};

double millisecondsSince(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double, std::milli>(end - start).count();
}

Outcome timeClient(const kavex::netlab::NetLab& lab, SocketApi& sockets)
{
    std::mutex lock;
    std::condition_variable full;
    int stored = 0;
    Clock::time_point lastStored;
    const kavex::netlab::ScopedNamespace pc = lab.enterPc();
    DiscoveryClient<VyroInfoRecord> client(sockets);
    // The previous run's socket is released once its thread has woken up.
    if (auto failure = client.open(); failure && failure->step == OpenStep::Bind) {
        if (!kavex::netlab::waitUntil([&] { return client.rebind() == 0; }))
            throw std::runtime_error("port 9999 stays taken");
    } else if (failure) {
        throw std::runtime_error("cannot open the client");
    }
    client.setRecordStored([&](const VyroInfoRecord&) {
        const std::lock_guard guard(lock);
        if (++stored == devices) {
            lastStored = Clock::now();
            full.notify_all();
        }
    });
    client.StartReceiveThread();
    const Clock::time_point start = Clock::now();
    client.SendQuery("255.255.255.255");
    std::unique_lock guard(lock);
    if (!full.wait_for(guard, patience, [&] { return stored == devices; }))
        return {std::nullopt, stored};
    return {millisecondsSince(start, lastStored), stored};
}

Outcome timePlainLoop(const kavex::netlab::NetLab& lab)
{
    const kavex::netlab::ScopedNamespace pc = lab.enterPc();
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    const timeval quiet{std::chrono::seconds(patience).count(), 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &quiet, sizeof quiet);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(DISCOVERY_PORT);
    if (!kavex::netlab::waitUntil(
            [&] { return ::bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0; }))
        throw std::runtime_error("port 9999 stays taken");

    Clock::time_point lastAnswer;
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
            if (buffer[1] == NET_PACKET_TYPE_RES)
                senders.insert(sender.sin_addr.s_addr);
        }
        lastAnswer = Clock::now();
    });
    sockaddr_in broadcast = local;
    broadcast.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    const PacketBuffer query = makeQuery();
    const Clock::time_point start = Clock::now();
    for (int copy = 0; copy < 5; ++copy) {
        ::sendto(socket, query.data(), query.size(), 0, reinterpret_cast<sockaddr*>(&broadcast), sizeof broadcast);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    receiver.join();
    ::close(socket);
    const int found = static_cast<int>(senders.size());
    if (found < devices)
        return {std::nullopt, found};
    return {millisecondsSince(start, lastAnswer), found};
}

void report(const char* what, const std::vector<Outcome>& outcomes)
{
    std::vector<double> milliseconds;
    int fewest = devices;
    for (const Outcome& outcome : outcomes) {
        if (outcome.milliseconds)
            milliseconds.push_back(*outcome.milliseconds);
        fewest = std::min(fewest, outcome.found);
    }
    std::printf("  %-36s", what);
    if (!milliseconds.empty())
        std::printf(" median %7.2f ms  min %7.2f ms  max %7.2f ms ", kavex::netlab::median(milliseconds),
                    *std::min_element(milliseconds.begin(), milliseconds.end()),
                    *std::max_element(milliseconds.begin(), milliseconds.end()));
    std::printf(" %zu of %zu runs found all", milliseconds.size(), outcomes.size());
    if (milliseconds.size() < outcomes.size())
        std::printf(" (fewest found: %d)", fewest);
    std::printf("\n");
}

void measure(const kavex::netlab::NetLab& lab, const char* scenario, const std::vector<std::string>& simulatorArguments,
             int runs)
{
    const auto simulator = lab.startDeviceSimulator(simulatorArguments);
    PosixSocketApi sockets;
    std::vector<Outcome> client;
    std::vector<Outcome> plain;
    for (int run = 0; run < runs; ++run) {
        client.push_back(timeClient(lab, sockets));
        plain.push_back(timePlainLoop(lab));
    }
    std::printf("%s\n", scenario);
    report("DiscoveryClient, 255 in the table", client);
    report("plain recvfrom loop, 255 answers", plain);
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    // A 512-byte answer takes 46 microseconds on a 100 Mbit/s wire, with its
    // headers, preamble and gap.
    const std::string wirePace = "46";
    try {
        kavex::netlab::NetLab lab;
        const std::string count = std::to_string(devices);
        measure(lab, "answers spaced as on a 100 Mbit/s wire:", {"--count", count, "--pace", wirePace}, runs);
        measure(lab, "answers to each query in one burst:", {"--count", count}, runs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "discovery_protocol_bench_e2e: %s\n", error.what());
        return 1;
    }
    return 0;
}
