// discovery_list_command_bench [RUNS]: in a network lab with 255 simulated
// devices, `discovery --list` from its start until it has printed its last
// row and ended, beside a plain recvfrom loop that collects the same 255
// answers after the same five queries. --list waits the search's two seconds
// before it prints, as the window's search waits before it ends, so that wait
// is most of its time; the start of a process through the lab (`true`) is
// measured too, as the part of it that is not the program's. Needs root.

#include "common/discovery_protocol/DeviceTable.h"
#include "common/discovery_protocol/bench/PlainReceiveLoop.h"
#include "tools/netlab/NetLab.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace kavex;
using protocol::bench::Outcome;
using Clock = std::chrono::steady_clock;
constexpr int devices = protocol::MAX_NO_OF_VYRO;

int countOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// From the start of the process until it ended; found: the rows printed.
Outcome timeProgram(const netlab::NetLab& lab, const std::vector<std::string>& argv, int expectedRows)
{
    const netlab::OutputFiles output{lab.path("out"), lab.path("errors")};
    const Clock::time_point start = Clock::now();
    netlab::LabProcess program = lab.spawnInPc(argv, {"KAVEX_MACHINE_DIR=" + lab.path("machine")}, output);
    const std::optional<int> exitCode = program.wait(std::chrono::seconds(30));
    const Clock::time_point end = Clock::now();
    std::ifstream printed(output.standardOutput);
    const int rows = countOf({std::istreambuf_iterator<char>(printed), std::istreambuf_iterator<char>()},
                             "\"address\"");
    if (exitCode != 0 || rows < expectedRows)
        return {std::nullopt, rows};
    return {protocol::bench::millisecondsSince(start, end), rows};
}

void measure(const netlab::NetLab& lab, const char* scenario, const std::vector<std::string>& simulatorArguments,
             int runs)
{
    const auto simulator = lab.startDeviceSimulator(simulatorArguments);
    std::vector<Outcome> list;
    std::vector<Outcome> plain;
    std::vector<Outcome> start;
    for (int run = 0; run < runs; ++run) {
        list.push_back(timeProgram(lab, {DISCOVERY_PROGRAM, "--list", "--json"}, devices));
        plain.push_back(protocol::bench::timePlainLoop(lab, devices, std::chrono::seconds(3)));
        start.push_back(timeProgram(lab, {"true"}, 0));
    }
    std::printf("%s\n", scenario);
    protocol::bench::report("discovery --list, 255 rows printed", list, devices);
    protocol::bench::report("plain recvfrom loop, 255 answers", plain, devices);
    protocol::bench::report("starting `true` in the lab", start, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    // A 512-byte answer takes 46 microseconds on a 100 Mbit/s wire.
    const std::string wirePace = "46";
    try {
        netlab::NetLab lab;
        const std::string count = std::to_string(devices);
        measure(lab, "answers spaced as on a 100 Mbit/s wire:", {"--count", count, "--pace", wirePace}, runs);
        measure(lab, "answers to each query in one burst:", {"--count", count}, runs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "discovery_list_command_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
