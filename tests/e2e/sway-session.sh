#!/usr/bin/env bash
# The program under sway (wlroots), headless: About, opened with F1, keeps
# the keyboard and stays above the main window after a click on the main
# window, and Return then closes it. sway will not run as root: as root, the
# session runs as an unprivileged user of its own, made where missing.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)

if [ "$(id -u)" = 0 ]; then
    user=qz-sway
    id "$user" >/dev/null 2>&1 || useradd --create-home --shell /usr/sbin/nologin "$user"
    # The user reaches neither the build's folders nor root's: the program and
    # this script go with it into a folder of their own.
    carried=$(mktemp -d)
    trap 'rm -rf "$carried"' EXIT
    chmod 755 "$carried"
    cp "$program" "$here/sway-session.sh" "$carried/"
    chmod 755 "$carried"/*
    setpriv --reuid="$user" --regid="$user" --init-groups -- \
        env -i HOME="$(getent passwd "$user" | cut -d: -f6)" PATH=/usr/bin:/bin LANG=C.UTF-8 \
        bash "$carried/sway-session.sh" "$carried/$(basename "$program")"
    exit
fi

work=$(mktemp -d)
chmod 700 "$work"
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; sleep 0.2; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    [ -f "$work/program.log" ] && echo "the program said: $(cat "$work/program.log")"
    exit 1
}
wait_for() {
    local deadline=$((SECONDS + $1)); shift
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

export XDG_RUNTIME_DIR=$work
cat >"$work/config" <<EOF
output HEADLESS-1 resolution 1024x768 position 0 0
seat seat0 fallback yes
EOF
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$work/config" >"$work/sway.log" 2>&1 &
pids+=($!)
sway_up() {
    SWAYSOCK=$(ls "$work"/sway-ipc.*.sock 2>/dev/null | head -n 1)
    [ -n "$SWAYSOCK" ] && [ -S "$work/wayland-1" ] && SWAYSOCK=$SWAYSOCK swaymsg -t get_version >/dev/null 2>&1
}
wait_for 20 sway_up || fail "sway did not start: $(tail -n 5 "$work/sway.log")"
export SWAYSOCK WAYLAND_DISPLAY=wayland-1

# A keyboard that stays: the headless seat has none of its own, and each
# wtype's own comes and goes around its keys.
wtype -s 600000 -k Shift_L &
pids+=($!)
sleep 0.3

env QT_QPA_PLATFORM=wayland "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)

# The program's windows as sway has them, bottom to top: "x y width height
# focused name" each.
windows() {
    swaymsg -t get_tree | jq -r --argjson pid "$program_pid" '
        [.. | objects | select(.type == "workspace") | (.nodes[], .floating_nodes[])
         | select(.pid == $pid)][] | "\(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height) \(.focused) \(.name)"'
}
window_up() { windows | grep -q " $1\$"; }
focused_is() { windows | grep -q " true $1\$"; }
top_is() { [ "$(windows | tail -n 1 | cut -d' ' -f6-)" = "$1" ]; }

wait_for 20 window_up "Quorvel Zaradu" || fail "the main window did not appear under sway"
wait_for 10 focused_is "Quorvel Zaradu" || fail "the main window is not focused at start"
wtype -k F1
wait_for 10 window_up About || fail "F1 did not show the About window under sway"
wait_for 10 focused_is About || fail "the About window does not have the keyboard"

# A click on the main window where About does not cover it.
read -r mx my mw mh _ < <(windows | grep " Quorvel Zaradu\$")
read -r ax ay aw ah _ < <(windows | grep " About\$")
x=$((mx + 10))
y=$((my + mh - 10))
if [ $x -ge "$ax" ] && [ $x -lt $((ax + aw)) ] && [ $y -ge "$ay" ] && [ $y -lt $((ay + ah)) ]; then
    fail "About covers the main window's lower left corner"
fi
swaymsg -q "seat seat0 cursor set $x $y"
swaymsg -q "seat seat0 cursor press button1"
swaymsg -q "seat seat0 cursor release button1"
sleep 1
about_on_top() { focused_is About && top_is About; }
wait_for 5 about_on_top || fail "after a click on the main window, About is not focused on top: $(windows | paste -sd';')"
wtype -k Return
about_gone() { ! window_up About; }
wait_for 10 about_gone || fail "Return did not close the About window after a click on the main window"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
echo "sway session passed"
