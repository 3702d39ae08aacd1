#!/usr/bin/env bash
# Runs COMMAND on a private X display with a private session bus and an
# accessibility (AT-SPI) bus, as a stranger's fresh desktop session would be:
# its own home, settings and runtime folders, no system bus, no CUPS. Qt
# programs started from COMMAND expose their windows on the accessibility bus.
#
#   atspi-session.sh COMMAND [ARGUMENT...]
#
# Needs Xvfb, dbus-daemon (dbus-run-session) and the AT-SPI bus launcher.
set -euo pipefail

[[ $# -gt 0 ]] || { echo "usage: $0 COMMAND [ARGUMENT...]" >&2; exit 2; }

session=$(mktemp -d /tmp/kavex-atspi.XXXXXX)
chmod 700 "$session"
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$session"
}
trap cleanup EXIT

# -displayfd picks a free display number and writes it once the server listens.
# -noreset: the bus launcher's brief connection must not reset the server under the
# program that connects next.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$session/display" 2>"$session/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $session/display ]] && break; sleep 0.1; done
[[ -s $session/display ]] || { echo "atspi-session: Xvfb did not start:" >&2; cat "$session/xvfb.log" >&2; exit 1; }

mkdir -p "$session/home" "$session/config" "$session/data" "$session/cache" "$session/runtime"
chmod 700 "$session/runtime"
export DISPLAY=:$(head -n 1 "$session/display")
export HOME=$session/home XDG_CONFIG_HOME=$session/config XDG_DATA_HOME=$session/data
export XDG_CACHE_HOME=$session/cache XDG_RUNTIME_DIR=$session/runtime
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$session/no-system-bus CUPS_SERVER=$session/no-cups.sock
export GSETTINGS_BACKEND=memory QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset SESSION_MANAGER

# The accessibility bus is started before the program, which then registers
# with it at once instead of waiting for a screen reader to ask.
status=0
dbus-run-session -- bash -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
    exec "$@"' atspi-session "$@" \
    2> >(grep -v -e "Failed to set fd limit" -e "ctivat" -e "SpiRegistry daemon is running" >&2) || status=$?
if [[ $status -ne 0 && -s $session/xvfb.log ]]; then
    echo "atspi-session: the X server ($DISPLAY) said:" >&2
    cat "$session/xvfb.log" >&2
fi
exit "$status"
