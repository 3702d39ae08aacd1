// discovery_startup_bench [RUNS] [PROGRAM]: how long `discovery` (or PROGRAM,
// another build of it) takes from process start until its main window is
// shown, the processor time it has used by then, and its peak
// memory after the first search, beside a minimal Qt Widgets program measured
// the same way in the same run. Processor time varies less than the time on
// the clock when other programs keep the processors busy.
// Both run on the offscreen platform in the PC of a network lab, since
// `discovery` searches as soon as it shows. Needs root.

#include "platform/windows/LocalSocketWindows.h"
#include "tools/netlab/NetLab.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using kavex::netlab::LabProcess;
using kavex::netlab::NetLab;
using kavex::windows::WindowKey;

struct Sample {
    double milliseconds = 0;
    double processorMilliseconds = 0;
    long peakKilobytes = 0;
};

// The processor time of all the process's threads so far, from the first
// field of each thread's schedstat (nanoseconds on a processor).
double processorMilliseconds(pid_t pid)
{
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    double nanoseconds = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onProcessor = 0;
        if (schedstat >> onProcessor)
            nanoseconds += onProcessor;
    }
    return nanoseconds / 1e6;
}

// VmHWM: the most memory the process has held resident so far.
long peakResidentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

Sample measure(const NetLab& lab, const std::string& program, const WindowKey& window,
               const std::vector<std::string>& environment)
{
    kavex::windows::LocalSocketWindows windows;
    const Clock::time_point start = Clock::now();
    // What the programs print would only clutter the figures.
    LabProcess process = lab.startInPc({program}, environment, {"/dev/null", "/dev/null"});
    Sample sample;
    {
        const auto pc = lab.enterPc();
        // A program registers its window before it starts up, but answers a
        // message from its event loop only, which runs once the window is shown.
        while (windows.send(window, kavex::windows::WindowMessage::Activate) != kavex::windows::SendResult::Handled) {
            if (process.wait(std::chrono::milliseconds(0)))
                throw std::runtime_error(program + " ended before showing its window");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        sample.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        sample.processorMilliseconds = processorMilliseconds(process.pid());
        // Let the first search's work settle before reading the peak.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        sample.peakKilobytes = peakResidentKilobytes(process.pid());
        windows.send(window, kavex::windows::WindowMessage::Close);
    }
    process.wait(std::chrono::seconds(10));
    return sample;
}

template <class T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::string discovery = argc > 2 ? argv[2] : DISCOVERY_PROGRAM;
    NetLab lab;
    QTemporaryDir machine;
    const std::vector<std::string> environment{"QT_QPA_PLATFORM=offscreen",
                                               "KAVEX_MACHINE_DIR=" + machine.path().toStdString()};
    std::vector<Sample> program;
    std::vector<Sample> minimal;
    for (int run = 0; run < runs; ++run) {
        minimal.push_back(measure(lab, MINIMAL_WINDOW_PROGRAM, {QStringLiteral("TMinimal"), QStringLiteral("Minimal")},
                                  environment));
        program.push_back(measure(lab, discovery, {QStringLiteral("TFormMain"), QStringLiteral("Findwell")},
                                  environment));
    }
    struct Medians {
        double milliseconds;
        double processorMilliseconds;
        long peakKilobytes;
    };
    const auto report = [](const char* what, const std::vector<Sample>& samples) {
        std::vector<double> times;
        std::vector<double> processorTimes;
        std::vector<long> peaks;
        for (const Sample& sample : samples) {
            times.push_back(sample.milliseconds);
            processorTimes.push_back(sample.processorMilliseconds);
            peaks.push_back(sample.peakKilobytes);
        }
        const Medians medians{median(times), median(processorTimes), median(peaks)};
        std::printf("  %-11s start to window shown %6.1f ms, processor time by then %6.1f ms, peak memory %6ld KiB\n",
                    what, medians.milliseconds, medians.processorMilliseconds, medians.peakKilobytes);
        return medians;
    };
    std::printf("%d runs each, offscreen platform, medians:\n", runs);
    const Medians minimalMedians = report("minimal Qt", minimal);
    const Medians programMedians = report("discovery", program);
    std::printf("  ratio discovery / minimal: time %.2f, processor time %.2f, peak memory %.2f\n",
                programMedians.milliseconds / minimalMedians.milliseconds,
                programMedians.processorMilliseconds / minimalMedians.processorMilliseconds,
                double(programMedians.peakKilobytes) / double(minimalMedians.peakKilobytes));
    return 0;
}
