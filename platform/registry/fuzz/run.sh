#!/usr/bin/env bash
# Builds the .reg parser fuzzer with clang in build-fuzz-registry and runs it
# for a bounded time (default 60 seconds), seeded with the test fixtures:
#   run.sh [seconds]
set -euo pipefail
seconds=${1:-60}
top=$(cd "$(dirname "$0")/../../.." && pwd)
build=$top/build-fuzz-registry
corpus=$build/corpus-reg-parser

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DKAVEX_FUZZ=ON -DKAVEX_BENCHMARKS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target registry_fuzz_reg_parser -j2
mkdir -p "$corpus"
"$build/platform/registry/fuzz/registry_fuzz_reg_parser" \
    -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
    "$corpus" "$top/platform/registry/tests/fixtures"
