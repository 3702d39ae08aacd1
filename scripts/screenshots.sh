#!/usr/bin/env bash
# Photographs every window of `discovery` at the screen scales 1, 1.25 and 2
# (and, at 1, in German and Japanese) under a window manager, on a
# demonstration network of its own (as scripts/demo.sh builds it), for a
# person to look at: the main window after a search, its window menu, the
# language chooser, the About box, the TCP/IP dialog and one of its warnings.
#
#   scripts/screenshots.sh [OUTPUT_FOLDER]     (default build/screenshots)
#
# The program runs on a virtual display (KAVEX_SCREENSHOT_DISPLAY, or one
# picked from the process id) and in network namespaces made for this run;
# both are removed at the end.
set -euo pipefail
KAVEX_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$KAVEX_ROOT/scripts/packages.sh"

kavex_need_root
kavex_install_packages "${KAVEX_BUILD_PACKAGES[@]}" "${KAVEX_RUN_PACKAGES[@]}"

build_dir=${KAVEX_BUILD_DIR:-$KAVEX_ROOT/build}
kavex_configure "$build_dir"
cmake --build "$build_dir" --target discovery device-simulator -j "$(nproc)"

out=$(realpath -m "${1:-$build_dir/screenshots}")
work=$(mktemp -d /tmp/kavex-screenshots.XXXXXX)
mkdir -p "$out"
netlab=$KAVEX_ROOT/tools/netlab/netlab.sh
lab=kavex-shots-$$
display=${KAVEX_SCREENSHOT_DISPLAY:-:$((80 + $$ % 9))}

xvfb_pid=
wm_pid=
simulator_pid=
program_pid=
cleanup() {
    for pid in $program_pid $wm_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
    if [[ -n $simulator_pid ]]; then
        kill "$simulator_pid" 2>/dev/null
        wait "$simulator_pid" 2>/dev/null
    fi
    "$netlab" down "$lab" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

"$netlab" up "$lab"
# The demonstration devices, and one on a subnet the PC is not on, which
# sorts first: the search selects it and Configure opens the TCP/IP dialog.
"$netlab" exec-lan "$lab" "$build_dir/tools/device_simulator/device-simulator" \
    --devices-file "$KAVEX_ROOT/scripts/demo-devices.txt" \
    --device addr=192.0.2.20,product=QN7A0,ssid=Elsewhere,mask=255.255.255.252 \
    --ready "$work/ready" &
simulator_pid=$!
for _ in $(seq 100); do [[ -s $work/ready ]] && break; sleep 0.1; done
[[ -s $work/ready ]] || { echo "screenshots: the device simulator did not start" >&2; exit 1; }

Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
mkdir -p "$work/home" "$work/runtime" && chmod 700 "$work/runtime"
HOME=$work/home openbox >/dev/null 2>&1 &
wm_pid=$!
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

# shot NAME: the active window with its frame.
shot() {
    sleep 0.7
    import -frame -window "$(xdotool getactivewindow)" "$out/$prefix-$1.png"
}
# shot_screen NAME: the whole screen (menus are windows of their own).
shot_screen() {
    sleep 0.7
    import -window root "$out/$prefix-$1.png"
}

run_discovery() {
    local scale=$1 locale=$2
    prefix=discovery-${scale}x-$locale
    rm -rf "$work/machine"
    # A fresh machine folder and session: nothing of this machine's settings,
    # no system bus, no CUPS.
    env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config" \
        KAVEX_MACHINE_DIR="$work/machine" DBUS_SYSTEM_BUS_ADDRESS=unix:path=$work/no-bus \
        DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus CUPS_SERVER=$work/no-cups \
        LANG="$locale" LC_ALL="$locale" QT_SCALE_FACTOR="$scale" \
        "$netlab" exec-pc "$lab" "$build_dir/discovery/discovery" >"$work/discovery.log" 2>&1 &
    program_pid=$!
    xdotool search --sync --onlyvisible --name '^Findwell$' >/dev/null
    sleep 3   # the first search ends after two seconds
    shot main
    xdotool key shift+F10
    shot_screen window-menu
    xdotool key Down Return
    shot language-chooser
    xdotool key Escape
    sleep 0.3
    xdotool key Menu
    sleep 0.3
    xdotool key Up Return
    shot about
    xdotool key Escape
    sleep 0.3
    xdotool key Return   # the list has the focus: Enter configures its device
    shot tcpip
    xdotool key alt+i 0
    shot warning
    xdotool key Return
    sleep 0.3
    xdotool key Escape
    sleep 0.3
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=
}

for scale in 1 1.25 2; do
    run_discovery "$scale" C
done
run_discovery 1 de_DE.UTF-8
run_discovery 1 ja_JP.UTF-8
echo "Screenshots: $out"
