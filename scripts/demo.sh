#!/usr/bin/env bash
# Builds `discovery` and runs it on a demonstration network: two network
# namespaces made for this run, the PC's (where `discovery` runs) and the
# LAN's (where the device simulator answers for the devices of
# scripts/demo-devices.txt). Nothing it sends leaves them; both are removed
# at the end.
#
# With a display (DISPLAY set) the window opens there and the demo ends when
# it is closed. Without one, it runs under Xvfb, saves a screenshot after the
# first search to build/demo/discovery.png and ends.
set -euo pipefail
KAVEX_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$KAVEX_ROOT/scripts/packages.sh"

kavex_need_root
kavex_install_packages "${KAVEX_BUILD_PACKAGES[@]}" "${KAVEX_RUN_PACKAGES[@]}"

build_dir=${KAVEX_BUILD_DIR:-$KAVEX_ROOT/build}
kavex_configure "$build_dir"
cmake --build "$build_dir" --target discovery device-simulator -j "$(nproc)"

netlab=$KAVEX_ROOT/tools/netlab/netlab.sh
lab=kavex-demo-$$
work=$build_dir/demo
mkdir -p "$work"
rm -rf "$work/machine" "$work/ready"

xvfb_pid=
simulator_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    if [ -n "$simulator_pid" ]; then
        kill "$simulator_pid" 2>/dev/null
        wait "$simulator_pid" 2>/dev/null
    fi
    "$netlab" down "$lab" >/dev/null 2>&1 || true
}
trap cleanup EXIT
"$netlab" up "$lab"

"$netlab" exec-lan "$lab" "$build_dir/tools/device_simulator/device-simulator" \
    --devices-file "$KAVEX_ROOT/scripts/demo-devices.txt" --ready "$work/ready" &
simulator_pid=$!
for _ in $(seq 100); do [ -s "$work/ready" ] && break; sleep 0.1; done
[ -s "$work/ready" ] || { echo "demo: the device simulator did not start" >&2; exit 1; }

# A machine folder of the demo's own: the user's settings stay untouched.
export KAVEX_MACHINE_DIR=$work/machine
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
fi

if [ -n "${DISPLAY:-}" ]; then
    echo "discovery runs on $DISPLAY; close its window to end the demo."
    "$netlab" exec-pc "$lab" "$build_dir/discovery/discovery"
    exit 0
fi

display=:$((90 + $$ % 9))
Xvfb "$display" -screen 0 800x480x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
DISPLAY=$display "$netlab" exec-pc "$lab" "$build_dir/discovery/discovery" &
program=$!
sleep 4   # the first search ends after two seconds
import -display "$display" -window Findwell "$work/discovery.png"
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
echo "Screenshot of the first search: $work/discovery.png"
