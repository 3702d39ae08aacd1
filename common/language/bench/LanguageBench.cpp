// Speed of a language pass over a window set of 200 named controls, and of
// reading very large language files.
//
// Run: build-language/common/language/bench/language_bench
// Counters: "per_control" is the time of one Open divided by the controls.

#include "common/language/LanguageFile.h"
#include "common/language/TLngINISupp.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace kavex::language;

namespace {

constexpr int kWindows = 5;
constexpr int kControlsPerWindow = 40;
// 200 controls, the divisor behind per_control.
constexpr int kControls = kWindows * kControlsPerWindow;

QApplication& application()
{
    // These are static so that one QApplication serves every benchmark in the process, and so that
    // argc and argv outlive it as QApplication requires.
    static int argc = 1;
    static char name[] = "language_bench";
    static char* argv[] = {name, nullptr};
    // The offscreen platform lets the widgets exist without a display, unless the environment
    // already picks a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static auto* app = new QApplication(argc, argv);
    return *app;
}

void writeFile(const QString& path, const std::string& bytes)
{
    QFile file(path);
    // Truncate empties a file left by an earlier iteration, so writing no bytes leaves it empty.
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Five windows of 40 named labels, buttons and check boxes, and a language
// component on the first.
struct WindowSet {
    WindowSet()
    {
        application();
        for (int w = 0; w < kWindows; ++w) {
            // The windows are top-level, without a parent, and owned by this vector.
            auto& window = windows.emplace_back(std::make_unique<QWidget>());
            window->setObjectName(QStringLiteral("Form%1").arg(w));
            for (int c = 0; c < kControlsPerWindow; ++c) {
                QWidget* control = nullptr;
                const QString text = QStringLiteral("Caption number %1").arg(c);
                // Controls cycle label, button, check box: Control0 is a label, Control1 a button,
                // Control2 a check box, Control3 a label again.
                switch (c % 3) {
                case 0: control = new QLabel(text, window.get()); break;
                case 1: control = new QPushButton(text, window.get()); break;
                default: control = new QCheckBox(text, window.get()); break;
                }
                // The names repeat in every window; the window's section tells them apart.
                control->setObjectName(QStringLiteral("Control%1").arg(c));
            }
        }
        // The component is parented to the first window, so it is deleted with it. Its own state
        // keeps MC, PC and VV from carrying over between benchmarks, and the temporary folder
        // stands for the program folder.
        component = new TLngINISupp(windows.front().get(), state, folder.path());
    }

    // What a complete file holds: every caption, translated.
    static std::string completeFile()
    {
        std::string content;
        for (int w = 0; w < kWindows; ++w) {
            // One section per window and one key per control, so no caption is missing.
            content += "[Form" + std::to_string(w) + "]\r\n";
            for (int c = 0; c < kControlsPerWindow; ++c)
                content += "Control" + std::to_string(c) + "=Beschriftung " + std::to_string(c) + "\r\n";
        }
        return content;
    }

    // Declaration order matters: folder exists before the constructor passes its path. The
    // windows, which delete the component, are destroyed before the state it refers to.
    QTemporaryDir folder;
    LngINISuppState state;
    std::vector<std::unique_ptr<QWidget>> windows;
    TLngINISupp* component = nullptr;
};

void setPerControl(benchmark::State& state)
{
    // kIsRate divides iterations times 200 by the elapsed time, and kInvert turns that into
    // seconds per control.
    state.counters["per_control"] = benchmark::Counter(static_cast<double>(state.iterations()) * kControls,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_OpenCompleteFile(benchmark::State& state)
{
    WindowSet set;
    const QString path = set.folder.filePath("complete.deu");
    writeFile(path, WindowSet::completeFile());
    set.component->SetFileName(path);
    // Each iteration is a whole Open: the file read, the caption check and the application of
    // every key.
    for (auto _ : state)
        set.component->Open();
    setPerControl(state);
}
BENCHMARK(BM_OpenCompleteFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every caption is missing, so the pass writes all 200 of them.
void BM_OpenEmptyFile(benchmark::State& state)
{
    WindowSet set;
    const QString path = set.folder.filePath("empty.deu");
    set.component->SetFileName(path);
    for (auto _ : state) {
        // The file is emptied outside the timing, so every timed Open starts with all 200 captions
        // missing.
        state.PauseTiming();
        writeFile(path, {});
        state.ResumeTiming();
        set.component->Open();
    }
    setPerControl(state);
}
BENCHMARK(BM_OpenEmptyFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// About 5 MB: the 200 captions among 4,000 further sections of 60 keys.
std::string fiveMegabyteFile()
{
    std::string content = WindowSet::completeFile();
    // Sections are added after the Form sections until the content reaches 5,000,000 bytes.
    for (int s = 0; content.size() < 5'000'000; ++s) {
        content += "[Unused" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < 60; ++k)
            content += "Key" + std::to_string(k) + "=Some text of a control " + std::to_string(k) + "\r\n";
    }
    return content;
}

std::string longLineFile()
{
    // A single key whose value is 100,000 'x' characters, after the [Form0] header.
    return "[Form0]\r\nControl0=" + std::string(100'000, 'x') + "\r\n";
}

void BM_LoadLargeFile(benchmark::State& state, std::string (*content)())
{
    application();
    QTemporaryDir folder;
    const QString path = folder.filePath("large.deu");
    const std::string bytes = content();
    writeFile(path, bytes);
    for (auto _ : state) {
        const LanguageFile file = LanguageFile::load(path);
        // Using the section names keeps the load from being optimised away.
        benchmark::DoNotOptimize(file.sectionNames());
    }
    // Bytes per second, from the file size times the iterations.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK_CAPTURE(BM_LoadLargeFile, five_megabytes, fiveMegabyteFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LoadLargeFile, one_100000_character_line, longLineFile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A whole pass against the large files, read-only so that each run sees the
// same file.
void BM_OpenLargeFile(benchmark::State& state, std::string (*content)())
{
    WindowSet set;
    const QString path = set.folder.filePath("large.deu");
    writeFile(path, content());
    QFile::setPermissions(path, QFile::ReadOwner);
    set.component->SetFileName(path);
    for (auto _ : state)
        set.component->Open();
    setPerControl(state);
}
BENCHMARK_CAPTURE(BM_OpenLargeFile, five_megabytes, fiveMegabyteFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OpenLargeFile, one_100000_character_line, longLineFile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
