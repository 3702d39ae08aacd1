#!/usr/bin/env bash
# The network lab: two network namespaces joined by a veth pair, so that
# programs that broadcast can be run without a datagram reaching the host's
# network. Needs root and iproute2.
#
#   netlab.sh up NAME [--no-default-route] [--second-lan]
#                                create NAME-pc and NAME-lan (and NAME-lan2)
#   netlab.sh down NAME          stop every process in them and remove them
#   netlab.sh exec-pc NAME CMD…  run CMD in NAME-pc (same process id: exec)
#   netlab.sh exec-lan NAME CMD… run CMD in NAME-lan
#   netlab.sh exec-lan2 NAME CMD… run CMD in NAME-lan2
#
# The PC side holds 192.0.2.1/24 and 198.51.100.1/24 on pc0 and a default route
# on it (so 255.255.255.255 is routable), unless --no-default-route; the LAN
# side holds 192.0.2.254/24 and 198.51.100.254/24. --second-lan adds a second
# link, pc1 with 203.0.113.1/24 to NAME-lan2 with 203.0.113.254/24, which
# carries no default route of the PC. Commands run with KAVEX_NETLAB=1, which
# the device simulator requires. Only documentation address ranges are used.
set -euo pipefail

readonly PC_LINK=pc0
readonly LAN_LINK=lan0
readonly PC_ADDRESSES=(192.0.2.1/24 198.51.100.1/24)
readonly LAN_ADDRESSES=(192.0.2.254/24 198.51.100.254/24)
readonly PC_LINK2=pc1
readonly LAN2_LINK=lan1
readonly PC_ADDRESSES2=(203.0.113.1/24)
readonly LAN2_ADDRESSES=(203.0.113.254/24)

fail() {
    echo "netlab: $*" >&2
    exit 1
}

usage() {
    echo "usage: $0 up NAME [--no-default-route] [--second-lan] | down NAME" >&2
    echo "       $0 exec-pc|exec-lan|exec-lan2 NAME COMMAND [ARGUMENT...]" >&2
    exit 2
}

exists() {
    [[ -e /run/netns/$1 ]]
}

check_name() {
    [[ $1 =~ ^[A-Za-z0-9_][A-Za-z0-9_.-]{0,40}$ ]] || fail "bad lab name '$1' (letters, digits, _ . -; 41 at most)"
}

# configure_side NAMESPACE LINK default|no-default ADDRESS...
configure_side() {
    local namespace=$1 link=$2 route=$3
    shift 3
    ip -n "$namespace" link set lo up
    ip -n "$namespace" link set "$link" up
    local address
    for address in "$@"; do
        ip -n "$namespace" address add "$address" dev "$link"
    done
    [[ $route == no-default ]] || ip -n "$namespace" route add default dev "$link"
}

up() {
    local name=$1 pc=$1-pc lan=$1-lan pc_route=default second_lan=no
    shift
    while [[ $# -gt 0 ]]; do
        case $1 in
            --no-default-route) pc_route=no-default ;;
            --second-lan) second_lan=yes ;;
            *) usage ;;
        esac
        shift
    done
    [[ $EUID -eq 0 ]] || fail "creating network namespaces needs root"
    command -v ip >/dev/null || fail "the ip tool (iproute2) is not installed"
    exists "$pc" && fail "lab $name exists already"
    ip netns add "$pc" || fail "cannot create network namespace $pc"
    trap "down '$name'" ERR
    # Answers from a subnet the PC has no route to must arrive, whatever
    # source checking the host passes on to new namespaces.
    ip netns exec "$pc" sh -c 'for c in all default; do echo 0 > /proc/sys/net/ipv4/conf/$c/rp_filter; done'
    ip netns add "$lan"
    ip link add "$PC_LINK" netns "$pc" type veth peer name "$LAN_LINK" netns "$lan"
    configure_side "$pc" "$PC_LINK" "$pc_route" "${PC_ADDRESSES[@]}"
    configure_side "$lan" "$LAN_LINK" default "${LAN_ADDRESSES[@]}"
    if [[ $second_lan == yes ]]; then
        ip netns add "$name-lan2"
        ip link add "$PC_LINK2" netns "$pc" type veth peer name "$LAN2_LINK" netns "$name-lan2"
        configure_side "$pc" "$PC_LINK2" no-default "${PC_ADDRESSES2[@]}"
        configure_side "$name-lan2" "$LAN2_LINK" default "${LAN2_ADDRESSES[@]}"
    fi
    trap - ERR
}

down() {
    local namespace pids
    for namespace in "$1-pc" "$1-lan" "$1-lan2"; do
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
[[ $command == up || $command == exec-* || $# -eq 0 ]] || usage
case $command in
    up) up "$name" "$@" ;;
    down) down "$name" ;;
    exec-pc) run_in "$name-pc" "$@" ;;
    exec-lan) run_in "$name-lan" "$@" ;;
    exec-lan2) run_in "$name-lan2" "$@" ;;
    *) usage ;;
esac
