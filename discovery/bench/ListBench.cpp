// discovery_list_bench [RUNS]: 255 simulated devices answer one search at
// once. Figures: when the device table holds all 255 (the receive thread's
// bare table fill, counted from the first query) and how long after that the
// 255th row is on screen. The window runs in this process on the offscreen
// platform, its sockets in the PC of a network lab. Needs root.

#include "common/discovery_protocol/PosixSocketApi.h"
#include "discovery/TFormMain.h"
#include "platform/net/SystemAdapterSource.h"
#include "platform/registry/Store.h"
#include "platform/shell/RecordingShell.h"
#include "platform/system/FakeSystem.h"
#include "platform/ui/Application.h"
#include "platform/ui/FakeUi.h"
#include "platform/windows/FakeTopLevelWindows.h"
#include "tools/netlab/NetLab.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace kavex;

struct Sample {
    double tableFull = -1;  // ms from the first query
    double rowsShown = -1;  // ms from the first query
};

Sample measureOnce(const netlab::NetLab& lab)
{
    QTemporaryDir machine;
    QTemporaryDir program;
    registry::Store registry(machine.path().toStdString());
    system::FakeSystem system;
    ui::FakeUi ui;
    windows::FakeTopLevelWindows windows;
    shell::RecordingShell shell;
    net::SystemAdapterSource adapters;
    protocol::PosixSocketApi sockets;

    const auto pc = lab.enterPc();
    discovery::TFormMain window(
        discovery::DiscoveryServices{registry, system, ui, windows, shell, adapters, sockets, program.path()});
    if (window.FormCreate())
        throw std::runtime_error("the window refused to start");
    const auto* list = window.findChild<QTreeWidget*>(QStringLiteral("ListView1"));

    Sample sample;
    QElapsedTimer clock;
    clock.start();
    window.show();  // the first search's queries go out here
    while (clock.elapsed() < 10000 && sample.rowsShown < 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (sample.tableFull < 0 && window.client()->snapshot().size() == protocol::MAX_NO_OF_VYRO)
            sample.tableFull = double(clock.nsecsElapsed()) / 1e6;
        if (list->topLevelItemCount() == protocol::MAX_NO_OF_VYRO)
            sample.rowsShown = double(clock.nsecsElapsed()) / 1e6;
    }
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    ui::Application application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    netlab::NetLab lab;
    netlab::LabProcess devices = lab.startDeviceSimulator({"--count", "255"});
    std::vector<double> tableFull;
    std::vector<double> rowsAfterTable;
    std::vector<double> rowsShown;
    for (int run = 0; run < runs; ++run) {
        const Sample sample = measureOnce(lab);
        if (sample.tableFull < 0 || sample.rowsShown < 0) {
            std::printf("run %d: not all 255 devices were listed\n", run + 1);
            continue;
        }
        tableFull.push_back(sample.tableFull);
        rowsShown.push_back(sample.rowsShown);
        rowsAfterTable.push_back(sample.rowsShown - sample.tableFull);
    }
    std::printf("%zu of %d runs listed all 255 devices (medians):\n", rowsShown.size(), runs);
    std::printf("  table holds all 255 devices: %7.2f ms after the first query\n", median(tableFull));
    std::printf("  255th row on screen:         %7.2f ms after the first query\n", median(rowsShown));
    std::printf("  from full table to 255th row: %6.2f ms\n", median(rowsAfterTable));
    return 0;
}
