// Large hives: parsing and writing 100,000 values, and what one change costs
// in such a hive (the whole file is rewritten and flushed).

#include "platform/registry/RegFileParser.h"
#include "platform/registry/RegFileWriter.h"
#include "platform/registry/Store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using kavex::registry::KeyNode;

// Every hive holds this many values in total, however many keys they are spread over.
constexpr int kValues = 100000;

// keys: how many keys the values are spread over.
std::string largeHiveText(int keys)
{
    std::string text = "Windows Registry Editor Version 5.00\n\n";
    // With 1000 keys each key holds 100 values; with 1 key all 100,000 values sit in that one key.
    const int perKey = kValues / keys;
    for (int k = 0; k < keys; ++k) {
        text += "[HKEY_LOCAL_MACHINE\\Software\\Bench\\Key" + std::to_string(k) + "]\n";
        for (int v = 0; v < perKey; ++v) {
            const std::string name = "\"Value" + std::to_string(v) + "\"=";
            // Cycles through four forms of data: a quoted string, a dword, an expand string in
            // hex(2) and plain hex.
            switch (v % 4) {
            case 0: text += name + "\"some text of a setting " + std::to_string(v) + "\"\n"; break;
            case 1: text += name + "dword:0000002a\n"; break;
            case 2: text += name + "hex(2):25,00,41,00,70,00,70,00,25,00,5c,00,61,00,00,00\n"; break;
            default: text += name + "hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f\n"; break;
            }
        }
        text += '\n';
    }
    return text;
}

void parseInto(KeyNode& root, const std::string& text)
{
    using kavex::registry::RegFileParser;
    // Every root name is placed at the same root node, so all key lines of the text land in it.
    const RegFileParser parser([&](std::string_view) { return RegFileParser::RootPlace{&root, {}}; });
    // parse returns an error when it fails, and the benchmark aborts rather than time a tree that
    // is only partly built.
    if (parser.parse({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}))
        std::abort();
}

void BM_ParseHive(benchmark::State& state)
{
    const std::string text = largeHiveText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        KeyNode root;
        parseInto(root, text);
        benchmark::DoNotOptimize(root.childCount());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetItemsProcessed(state.iterations() * kValues);
}
// Arg 1000 spreads the values over many small keys, while Arg 1 puts them all into a single key's
// value list.
BENCHMARK(BM_ParseHive)->Arg(1000)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WriteHive(benchmark::State& state)
{
    KeyNode root;
    // The tree is built once outside the timed loop, so only the writing is measured.
    parseInto(root, largeHiveText(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(kavex::registry::writeRegFile(root, "HKEY_LOCAL_MACHINE"));
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_WriteHive)->Arg(1000)->Arg(1)->Unit(benchmark::kMillisecond);

// One setValue in a hive of 100,000 values, the file written and flushed.
void BM_ChangeInLargeHive(benchmark::State& state)
{
    // mkdtemp replaces the XXXXXX in place and creates the folder; it returns null on failure.
    std::string folder = (std::filesystem::temp_directory_path() / "kavex-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        std::abort();
    {
        // The hive file exists before the Store opens the folder, so the store starts out with
        // 100,000 values.
        std::FILE* file = std::fopen((folder + "/HKEY_LOCAL_MACHINE.reg").c_str(), "wb");
        const std::string text = largeHiveText(1000);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    {
        kavex::registry::Store store(folder);
        kavex::registry::Key key;
        // Key7 exists because the text holds the keys Key0 to Key999.
        if (store.openKey(kavex::registry::RootKey::LocalMachine, "Software\\Bench\\Key7",
                          kavex::registry::Access::Write, key) != 0)
            std::abort();
        // Each round stores a different number in Counter.
        std::uint32_t round = 0;
        for (auto _ : state) {
            if (key.setDword("Counter", ++round) != 0)
                std::abort();
        }
    }
    // The inner scope has already ended here, so the store is closed before its folder is deleted.
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ChangeInLargeHive)->Unit(benchmark::kMillisecond);

}  // namespace
