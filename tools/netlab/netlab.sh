#!/usr/bin/env bash
# The network lab: two network namespaces joined by a veth pair, so that
# programs that broadcast can be run without a datagram reaching the host's
# network. Needs root and iproute2.
#
#   netlab.sh up NAME            create NAME-pc and NAME-lan
#   netlab.sh down NAME          stop every process in them and remove both
#   netlab.sh exec-pc NAME CMD…  run CMD in NAME-pc (same process id: exec)
#   netlab.sh exec-lan NAME CMD… run CMD in NAME-lan
#
# The PC side holds 192.0.2.1/24 and 198.51.100.1/24 and a default route on its
# veth (so 255.255.255.255 is routable); the LAN side holds 192.0.2.254/24 and
# 198.51.100.254/24. Commands run with KAVEX_NETLAB=1, which the device
# simulator requires. Only documentation address ranges are used.
set -euo pipefail

readonly PC_LINK=pc0
readonly LAN_LINK=lan0
readonly PC_ADDRESSES=(192.0.2.1/24 198.51.100.1/24)
readonly LAN_ADDRESSES=(192.0.2.254/24 198.51.100.254/24)

fail() {
    echo "netlab: $*" >&2
    exit 1
}

usage() {
    echo "usage: $0 up|down NAME | exec-pc|exec-lan NAME COMMAND [ARGUMENT...]" >&2
    exit 2
}

exists() {
    [[ -e /run/netns/$1 ]]
}

check_name() {
    [[ $1 =~ ^[A-Za-z0-9_][A-Za-z0-9_.-]{0,40}$ ]] || fail "bad lab name '$1' (letters, digits, _ . -; 41 at most)"
}

configure_side() {
    local namespace=$1 link=$2
    shift 2
    ip -n "$namespace" link set lo up
    ip -n "$namespace" link set "$link" up
    local address
    for address in "$@"; do
        ip -n "$namespace" address add "$address" dev "$link"
    done
    ip -n "$namespace" route add default dev "$link"
}

up() {
    local pc=$1-pc lan=$1-lan
    [[ $EUID -eq 0 ]] || fail "creating network namespaces needs root"
    command -v ip >/dev/null || fail "the ip tool (iproute2) is not installed"
    exists "$pc" && fail "lab $1 exists already"
    ip netns add "$pc" || fail "cannot create network namespace $pc"
    trap "down '$1'" ERR
    ip netns add "$lan"
    ip link add "$PC_LINK" netns "$pc" type veth peer name "$LAN_LINK" netns "$lan"
    configure_side "$pc" "$PC_LINK" "${PC_ADDRESSES[@]}"
    configure_side "$lan" "$LAN_LINK" "${LAN_ADDRESSES[@]}"
    trap - ERR
}

down() {
    local namespace pids
    for namespace in "$1-pc" "$1-lan"; do
        exists "$namespace" || continue
        pids=$(ip netns pids "$namespace" || true)
        # shellcheck disable=SC2086 # one process id per word
        [[ -z $pids ]] || kill -KILL $pids 2>/dev/null || true
        ip netns delete "$namespace"
    done
}

run_in() {
    local namespace=$1
    shift
    [[ $# -gt 0 ]] || usage
    exists "$namespace" || fail "no network namespace $namespace (run: $0 up NAME)"
    export KAVEX_NETLAB=1
    exec ip netns exec "$namespace" "$@"
}

[[ $# -ge 2 ]] || usage
command=$1
name=$2
shift 2
check_name "$name"
case $command in
    up) up "$name" ;;
    down) down "$name" ;;
    exec-pc) run_in "$name-pc" "$@" ;;
    exec-lan) run_in "$name-lan" "$@" ;;
    *) usage ;;
esac
