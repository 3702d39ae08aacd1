#!/usr/bin/env bash
# Builds everything and runs every test: unit, widget and the network tests,
# which run between network namespaces that the tests create and remove.
set -euo pipefail
KAVEX_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$KAVEX_ROOT/scripts/packages.sh"

kavex_need_root
kavex_install_packages "${KAVEX_BUILD_PACKAGES[@]}" "${KAVEX_RUN_PACKAGES[@]}" "${KAVEX_PACKAGING_PACKAGES[@]}"

build_dir=${KAVEX_BUILD_DIR:-$KAVEX_ROOT/build}
kavex_configure "$build_dir"
cmake --build "$build_dir" -j "$(nproc)"
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" --timeout 300
