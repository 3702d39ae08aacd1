#!/usr/bin/env bash
# Builds the profile parser's fuzzer with clang in build-fuzz-language and runs
# it for a bounded time (default 300 seconds), starting from the language
# files of the tests: run.sh [seconds]
set -euo pipefail
seconds=${1:-300}
top=$(cd "$(dirname "$0")/../../.." && pwd)
build=$top/build-fuzz-language
corpus=$build/corpus-profile

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DKAVEX_FUZZ=ON -DKAVEX_BENCHMARKS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target language_profile_fuzz -j2
mkdir -p "$corpus"
cp -n "$top"/common/language/tests/fixtures/* "$corpus"/
"$build/common/language/fuzz/language_profile_fuzz" \
    -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 "$corpus"
