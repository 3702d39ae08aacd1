#!/usr/bin/env bash
# Builds the profile parser's fuzzer with clang in build-fuzz-language and runs
# it for a bounded time (default 300 seconds), starting from the language
# files of the tests: run.sh [seconds]
set -euo pipefail
. "$(dirname "$0")/../../../scripts/fuzz.sh"
kavex_fuzz build-fuzz-language language_profile_fuzz "${1:-300}" 4096 corpus-profile common/language/tests/fixtures
