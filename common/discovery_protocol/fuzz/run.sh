#!/usr/bin/env bash
# Builds the datagram fuzzer with clang in build-fuzz-protocol and runs it for
# a bounded time (default 60 seconds): run.sh [seconds]
set -euo pipefail
. "$(dirname "$0")/../../../scripts/fuzz.sh"
kavex_fuzz build-fuzz-protocol discovery_protocol_fuzz_datagram "${1:-60}" 513 corpus-datagram
