// discovery_flood_bench [RUNS] [DATAGRAMS]: a flood of junk datagrams (100,000
// by default) at discovery's window, which runs in this process on the
// offscreen platform with its sockets in the PC of a network lab. Figures:
// the longest pause of the window's thread while the flood lasts (a 20 ms
// timer's largest gap), and how much the process's resident memory grew.
// The tests check only that the window still answers and finds the device
// afterwards. Needs root.

#include "discovery/TFormMain.h"
#include "discovery/tests/LabWindowServices.h"
#include "platform/ui/Application.h"
#include "tools/netlab/NetLab.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace kavex;

struct Sample {
    double longestPause = 0;  // ms
    double memoryGrowth = 0;  // MiB
};

Sample measureOnce(const netlab::NetLab& lab, const std::string& datagrams)
{
    discovery::LabWindowServices fakes;
    const auto pc = lab.enterPc();
    // The previous run's socket is released once its receive thread has woken up.
    netlab::waitUntil([&] {
        protocol::DiscoveryClient<protocol::VyroInfoRecord> probe(fakes.sockets);
        return !probe.open();
    });
    discovery::TFormMain window(fakes.services());
    if (window.FormCreate())
        throw std::runtime_error("the window refused to start");
    window.show();

    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    const long residentBefore = netlab::residentBytes();
    sinceTick.start();
    ticker.start(20);
    netlab::LabProcess flood =
        lab.spawnInLan({netlab::NetLab::deviceSimulator(), "--flood", datagrams, "--target", "192.0.2.1"});
    while (!flood.wait(std::chrono::milliseconds(0)))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ticker.stop();
    return {double(longestGap), double(netlab::residentBytes() - residentBefore) / (1 << 20)};
}

}  // namespace

int main(int argc, char** argv)
{
    ui::Application application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string datagrams = argc > 2 ? argv[2] : "100000";
    netlab::NetLab lab;
    std::vector<double> pauses;
    std::vector<double> growth;
    for (int run = 0; run < runs; ++run) {
        const Sample sample = measureOnce(lab, datagrams);
        std::printf("run %d: longest pause %.0f ms, memory growth %.1f MiB\n", run + 1, sample.longestPause,
                    sample.memoryGrowth);
        pauses.push_back(sample.longestPause);
        growth.push_back(sample.memoryGrowth);
    }
    std::printf("%s junk datagrams, medians of %d runs: longest pause of the window's thread %.0f ms, "
                "memory growth %.1f MiB\n",
                datagrams.c_str(), runs, netlab::median(pauses), netlab::median(growth));
    return 0;
}
