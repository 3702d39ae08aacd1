// What a program's start costs to learn whether another copy runs: a find()
// that nobody answers, and one that a running sibling-window answers.

#include "platform/windows/LocalSocketWindows.h"

#include <QCoreApplication>
#include <QProcess>

#include <benchmark/benchmark.h>

namespace {

using kavex::windows::LocalSocketWindows;
using kavex::windows::WindowKey;

// The process id in the title keeps concurrent benchmark runs from finding each other's windows.
WindowKey benchmarkWindow() {
    return {QStringLiteral("TApplication"),
            QStringLiteral("find benchmark #%1").arg(QCoreApplication::applicationPid())};
}

// Nobody listens under this name, so each find ends when the connection is refused.
void BM_FindMissingWindow(benchmark::State& state) {
    LocalSocketWindows windows;
    const WindowKey missing = benchmarkWindow();
    for (auto _ : state)
        benchmark::DoNotOptimize(windows.find(missing));
}
BENCHMARK(BM_FindMissingWindow);

void BM_FindRunningWindow(benchmark::State& state) {
    const WindowKey running = benchmarkWindow();
    QProcess sibling;
    sibling.start(QStringLiteral(SIBLING_WINDOW_PROGRAM), {QStringLiteral("--title"), running.title});
    // Reads output until the sibling prints "ready", waiting up to 10 s per read; the loop also
    // ends if no output comes.
    while (sibling.waitForReadyRead(10000) && !sibling.readAllStandardOutput().contains("ready")) {
    }
    LocalSocketWindows windows;
    // The check confirms the measured case is a found window, not another refused connection.
    if (!windows.find(running)) {
        state.SkipWithError("sibling-window did not come up");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(windows.find(running));
    sibling.kill();
    sibling.waitForFinished();
}
BENCHMARK(BM_FindRunningWindow);

}  // namespace
