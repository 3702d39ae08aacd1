#!/usr/bin/env bash
# Runs COMMAND in the PC of a network lab of its own (tools/netlab), inside an
# accessibility session (atspi-session.sh), with the device simulator
# answering for the devices of DEVICES in the lab's LAN. Nothing the programs
# send leaves the lab.
#
#   atspi-lab.sh [--devices FILE] -- COMMAND [ARGUMENT...]
#
# Exits 77 (skipped) when KAVEX_SKIP_NETNS=1, as the other lab tests do.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
netlab=$here/../netlab/netlab.sh
simulator=${KAVEX_DEVICE_SIMULATOR:-}

devices=
while [[ $# -gt 0 && $1 != -- ]]; do
    case $1 in
        --devices) devices=$2; shift 2 ;;
        *) echo "usage: $0 [--devices FILE] -- COMMAND [ARGUMENT...]" >&2; exit 2 ;;
    esac
done
[[ ${1:-} == -- ]] && shift
[[ $# -gt 0 ]] || { echo "usage: $0 [--devices FILE] -- COMMAND [ARGUMENT...]" >&2; exit 2; }

if [[ ${KAVEX_SKIP_NETNS:-} == 1 ]]; then
    echo "atspi-lab: skipped: KAVEX_SKIP_NETNS=1"
    exit 77
fi

lab=atspi-$$
simulator_pid=
ready=$(mktemp /tmp/kavex-atspi-ready.XXXXXX)
cleanup() {
    if [[ -n $simulator_pid ]]; then
        kill "$simulator_pid" 2>/dev/null
        wait "$simulator_pid" 2>/dev/null
    fi
    "$netlab" down "$lab" >/dev/null 2>&1 || true
    rm -f "$ready"
}
trap cleanup EXIT
"$netlab" up "$lab"

if [[ -n $devices ]]; then
    [[ -x $simulator ]] || { echo "atspi-lab: set KAVEX_DEVICE_SIMULATOR to the device simulator" >&2; exit 1; }
    : >"$ready"
    "$netlab" exec-lan "$lab" "$simulator" --devices-file "$devices" --ready "$ready" &
    simulator_pid=$!
    for _ in $(seq 100); do [[ -s $ready ]] && break; sleep 0.1; done
    [[ -s $ready ]] || { echo "atspi-lab: the device simulator did not start" >&2; exit 1; }
fi

"$netlab" exec-pc "$lab" "$here/atspi-session.sh" "$@"
