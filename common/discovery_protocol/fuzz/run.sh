#!/usr/bin/env bash
# Builds the datagram fuzzer with clang in build-fuzz-protocol and runs it for
# a bounded time (default 60 seconds): run.sh [seconds]
set -euo pipefail
seconds=${1:-60}
top=$(cd "$(dirname "$0")/../../.." && pwd)
build=$top/build-fuzz-protocol
corpus=$build/corpus-datagram

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DKAVEX_FUZZ=ON -DKAVEX_BENCHMARKS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target discovery_protocol_fuzz_datagram -j2
mkdir -p "$corpus"
"$build/common/discovery_protocol/fuzz/discovery_protocol_fuzz_datagram" \
    -max_total_time="$seconds" -max_len=513 -print_final_stats=1 "$corpus"
