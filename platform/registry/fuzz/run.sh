#!/usr/bin/env bash
# Builds the .reg parser fuzzer with clang in build-fuzz-registry and runs it
# for a bounded time (default 60 seconds), seeded with the test fixtures:
#   run.sh [seconds]
set -euo pipefail
. "$(dirname "$0")/../../../scripts/fuzz.sh"
kavex_fuzz build-fuzz-registry registry_fuzz_reg_parser "${1:-60}" 65536 corpus-reg-parser \
    platform/registry/tests/fixtures
