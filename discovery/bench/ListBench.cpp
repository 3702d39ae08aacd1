// discovery_list_bench [RUNS] [PACE]: 255 simulated devices answer one
// search at once, their answers to each query PACE microseconds apart (45 by
// default, as on a 100 Mbit/s wire; 0 sends each query's answers in one
// burst). Figures: when the device table holds all 255 (the receive thread's
// bare table fill, counted from the first query) and how long after that the
// 255th row is on screen. The window runs in this process on the offscreen
// platform, its sockets in the PC of a network lab. Needs root.

#include "discovery/TFormMain.h"
#include "discovery/tests/LabWindowServices.h"
#include "platform/ui/Application.h"
#include "tools/netlab/NetLab.h"

#include <QElapsedTimer>
#include <QTreeWidget>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <string>
#include <cstdio>
#include <vector>

namespace {

using namespace kavex;

struct Sample {
    double tableFull = -1;  // ms from the first query
    double rowsShown = -1;  // ms from the first query
};

// The previous run's socket closes when its receive thread has woken up.
void waitForTheDiscoveryPort(const netlab::NetLab& lab)
{
    const auto pc = lab.enterPc();
    netlab::waitUntil([] {
        const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in any{};
        any.sin_family = AF_INET;
        any.sin_port = htons(protocol::DISCOVERY_PORT);
        const bool free = ::bind(probe, reinterpret_cast<sockaddr*>(&any), sizeof any) == 0;
        ::close(probe);
        return free;
    });
}

Sample measureOnce(const netlab::NetLab& lab)
{
    waitForTheDiscoveryPort(lab);
    discovery::LabWindowServices fakes;
    const auto pc = lab.enterPc();
    discovery::TFormMain window(fakes.services());
    if (window.FormCreate())
        throw std::runtime_error("the window refused to start");
    const auto* list = window.findChild<QTreeWidget*>(QStringLiteral("ListView1"));

    Sample sample;
    QElapsedTimer clock;
    clock.start();
    // The table is watched from a thread of its own, so a busy window thread
    // does not delay the moment it is seen full.
    std::atomic<bool> watching = true;
    std::atomic<double> tableFull = -1;
    std::thread watcher([&] {
        while (watching && tableFull < 0) {
            if (window.client()->snapshot().size() == protocol::MAX_NO_OF_VYRO)
                tableFull = double(clock.nsecsElapsed()) / 1e6;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    });
    window.show();  // the first search's queries go out here
    while (clock.elapsed() < 10000 && sample.rowsShown < 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (list->topLevelItemCount() == protocol::MAX_NO_OF_VYRO)
            sample.rowsShown = double(clock.nsecsElapsed()) / 1e6;
    }
    watching = false;
    watcher.join();
    sample.tableFull = tableFull;
    return sample;
}

}  // namespace

int main(int argc, char** argv)
{
    ui::Application application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    netlab::NetLab lab;
    const std::string pace = argc > 2 ? argv[2] : "45";
    netlab::LabProcess devices = lab.startDeviceSimulator({"--count", "255", "--pace", pace});
    std::vector<double> tableFull;
    std::vector<double> rowsAfterTable;
    std::vector<double> rowsShown;
    for (int run = 0; run < runs; ++run) {
        const Sample sample = measureOnce(lab);
        if (sample.tableFull < 0 || sample.rowsShown < 0) {
            std::printf("run %d: table %.1f ms, rows %.1f ms: not all 255 devices were listed\n", run + 1,
                        sample.tableFull, sample.rowsShown);
            continue;
        }
        tableFull.push_back(sample.tableFull);
        rowsShown.push_back(sample.rowsShown);
        rowsAfterTable.push_back(sample.rowsShown - sample.tableFull);
    }
    std::printf("answers %s us apart: %zu of %d runs listed all 255 devices (medians):\n", pace.c_str(),
                rowsShown.size(), runs);
    std::printf("  table holds all 255 devices: %7.2f ms after the first query\n", netlab::median(tableFull));
    std::printf("  255th row on screen:         %7.2f ms after the first query\n", netlab::median(rowsShown));
    std::printf("  from full table to 255th row: %6.2f ms\n", netlab::median(rowsAfterTable));
    return 0;
}
