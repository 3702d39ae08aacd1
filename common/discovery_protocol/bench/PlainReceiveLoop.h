#pragma once
// For the end-to-end benchmarks: the shortest way to collect the answers of
// a search, to set the suite's own searches beside, and how a series of
// timed searches is reported.

#include "tools/netlab/NetLab.h"

#include <chrono>
#include <optional>
#include <vector>

namespace kavex::protocol::bench {

// A search's result: the time until the last device, or how many were found.
struct Outcome {
    std::optional<double> milliseconds;
    int found = 0;
};

double millisecondsSince(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point end);

// In the lab's PC: a socket bound to the discovery port, with the client's
// receive buffer, sends the query five times to 255.255.255.255, 10 ms apart,
// and a plain recvfrom loop counts the distinct devices that answer, until
// `devices` have or none answered for `patience`. Throws when the port stays
// taken.
Outcome timePlainLoop(const netlab::NetLab& lab, int devices, std::chrono::seconds patience);

// One line: median, fastest and slowest of the runs that found all
// `devices`, and how many runs did.
void report(const char* what, const std::vector<Outcome>& outcomes, int devices);

}  // namespace kavex::protocol::bench
