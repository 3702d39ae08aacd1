// discovery_protocol_bench_e2e [RUNS]: in a network lab with 255 simulated
// devices, the time from the first query until all 255 devices are in the
// client's table, beside a plain recvfrom loop that collects the same 255
// answers after the same five queries, with the same receive buffer. Two ways
// of answering: spaced as on a 100 Mbit/s wire, and all answers to a query in
// one burst. Needs root (it builds the lab).

#include "common/discovery_protocol/DiscoveryClient.h"
#include "common/discovery_protocol/PosixSocketApi.h"
#include "common/discovery_protocol/bench/PlainReceiveLoop.h"
#include "tools/netlab/NetLab.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <stdexcept>
#include <vector>

namespace {

using namespace kavex::protocol;
using kavex::protocol::bench::Outcome;
using kavex::protocol::bench::millisecondsSince;
using Clock = std::chrono::steady_clock;
constexpr int devices = MAX_NO_OF_VYRO;
// How long a search may take before the devices missing are given up.
constexpr auto patience = std::chrono::seconds(3);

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

void measure(const kavex::netlab::NetLab& lab, const char* scenario, const std::vector<std::string>& simulatorArguments,
             int runs)
{
    const auto simulator = lab.startDeviceSimulator(simulatorArguments);
    PosixSocketApi sockets;
    std::vector<Outcome> client;
    std::vector<Outcome> plain;
    for (int run = 0; run < runs; ++run) {
        client.push_back(timeClient(lab, sockets));
        plain.push_back(bench::timePlainLoop(lab, devices, patience));
    }
    std::printf("%s\n", scenario);
    bench::report("DiscoveryClient, 255 in the table", client, devices);
    bench::report("plain recvfrom loop, 255 answers", plain, devices);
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
