#!/usr/bin/env bash
# Services that take a connection and never answer leave the user with a
# window or a message within seconds, never with nothing:
# - a silent session bus: the main window, without screen-reader support,
#   said in one line; a bus that answers is used and nothing is said;
# - a silent Wayland compositor: the main window on the X display where one
#   answers, else one line and status 1.
set -u
program=$1
work=$(mktemp -d)
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done; rm -rf "$work"' EXIT
fail=0
limit=10 # seconds; the program gives a service 4

# A socket at $1 that takes every connection and never answers.
silent_socket() {
    python3 -c '
import socket, sys
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
listener.bind(sys.argv[1])
listener.listen(16)
held = []
while True:
    held.append(listener.accept()[0])
' "$1" &
    pids+=($!)
    for _ in $(seq 50); do [ -S "$1" ] && return; sleep 0.1; done
    echo "the silent socket $1 was not made"
    exit 1
}

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
read -r -t 10 number <&"$displayfd" || { echo "Xvfb did not start"; exit 1; }
mkdir -m 700 "$work/runtime"
silent_socket "$work/bus"
silent_socket "$work/runtime/wayland-silent"

# Runs the program with the environment given; says whether its main window
# came up within the limit, or how it ended.
run() {
    local name=$1; shift
    env -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb \
        DISPLAY=":$number" "$@" "$program" >/dev/null 2>"$work/err" </dev/null &
    local pid=$!
    local deadline=$((SECONDS + limit))
    outcome=none
    while [ $SECONDS -lt $deadline ]; do
        if DISPLAY=":$number" xdotool search --all --onlyvisible --pid "$pid" --name '^Quorvel Zaradu$' >/dev/null 2>&1; then
            outcome=window
            break
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            outcome="status $?"
            break
        fi
        sleep 0.1
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    said=$(cat "$work/err")
    echo "$name: $outcome; said: ${said:-nothing}"
}

run "a silent session bus" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
[ "$outcome" = window ] || { echo "  expected the main window"; fail=1; }
grep -q "session bus does not answer" <<<"$said" || { echo "  expected the bus named"; fail=1; }

run "the silent bus after an address where nothing listens" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/none;unix:path=$work/bus"
[ "$outcome" = window ] || { echo "  expected the main window"; fail=1; }

if command -v dbus-daemon >/dev/null; then
    exec {busfd}<> <(:)
    dbus-daemon --session --nofork --address="unix:path=$work/live-bus" --print-address="$busfd" 2>/dev/null &
    pids+=($!)
    read -r -t 10 address <&"$busfd" || { echo "dbus-daemon did not start"; exit 1; }
    run "a session bus that answers" DBUS_SESSION_BUS_ADDRESS="$address"
    [ "$outcome" = window ] || { echo "  expected the main window"; fail=1; }
    grep -q "does not answer" <<<"$said" && { echo "  a bus that answers is called silent"; fail=1; }
fi

run "a silent Wayland compositor beside an X display" WAYLAND_DISPLAY=wayland-silent QT_QPA_PLATFORM=wayland
[ "$outcome" = window ] || { echo "  expected the main window on X"; fail=1; }
grep -q "wayland-silent does not answer" <<<"$said" || { echo "  expected the compositor named"; fail=1; }

run "a silent Wayland compositor alone" WAYLAND_DISPLAY=wayland-silent QT_QPA_PLATFORM=wayland DISPLAY=
[ "$outcome" = "status 1" ] || { echo "  expected status 1"; fail=1; }
[ "$(wc -l <<<"$said")" -eq 1 ] && grep -q "wayland-silent does not answer" <<<"$said" ||
    { echo "  expected one line naming the compositor"; fail=1; }
exit $fail
