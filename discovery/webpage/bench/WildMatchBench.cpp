// Matching one exception-list entry against a device address: an ordinary
// subnet pattern, and hostile entries full of stars that make a naive
// backtracking match explode, against texts of growing length.

#include "discovery/webpage/WildMatch.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using kavex::discovery::WildMatch;

void SubnetPattern(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(WildMatch("192.168.1.*", "192.168.1.254"));
}
BENCHMARK(SubnetPattern);

// "*a*a*...*a*b" against "aaa...a": every star could take any run of a's.
void ManyStarsNoMatch(benchmark::State& state)
{
    const auto length = static_cast<std::size_t>(state.range(0));
    std::string pattern;
    for (int i = 0; i < 20; ++i)
        pattern += "*a";
    pattern += "*b";
    const std::string text(length, 'a');
    for (auto _ : state)
        benchmark::DoNotOptimize(WildMatch(pattern, text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ManyStarsNoMatch)->RangeMultiplier(4)->Range(16, 4096)->Complexity();

}  // namespace
