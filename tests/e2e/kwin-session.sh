#!/usr/bin/env bash
# The program under KDE's window manager, KWin, on X11 with its Breeze frames,
# driven from outside: About owned and above the main window, the error box
# of a failed Load owned, centred by its frame and closed by Enter with the
# keyboard back in the main window, and Alt+F4. Then under KWin as a Wayland
# compositor, where installed: About keeps the keyboard.
set -euo pipefail
program=$1
. "$(dirname "$0")/session-common.sh"

fail() {
    echo "FAIL: $*"
    [ -n "${DISPLAY:-}" ] && import -window root -depth 8 "$work/../kwin-session-failure.png" 2>/dev/null &&
        echo "screenshot: $work/../kwin-session-failure.png"
    exit 1
}

# KWin wants a session bus: one of the session's own, with everything below.
if [ -z "${QZ_KWIN_BUS:-}" ]; then
    export QZ_KWIN_BUS=1
    exec dbus-run-session -- "$0" "$@"
fi

begin_session
# KWin keeps its settings under the home: a home of the session's own, set
# to KDE's dark colours, Breeze Dark, which Qt takes in a KDE session.
mkdir -p "$work/home/.config"
cat >"$work/home/.config/kdeglobals" <<'EOF'
[General]
ColorScheme=BreezeDark

[Colors:Window]
BackgroundNormal=35,38,41
ForegroundNormal=239,240,241

[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241

[Colors:View]
BackgroundNormal=27,30,32
ForegroundNormal=239,240,241

[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=252,252,252

[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
EOF
export HOME=$work/home XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb
export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
unset QT_QPA_PLATFORMTHEME WAYLAND_DISPLAY XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME
start_display
# The services the bus starts for KWin (its shortcuts) draw on the display too.
dbus-update-activation-environment DISPLAY
kwin_x11 --replace >"$work/kwin.log" 2>&1 &
pids+=($!)
managed() { [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *"window id"* ]]; }
wait_for 30 managed || { cat "$work/kwin.log"; fail "KWin did not start"; }

make_states "$work/game.st0" "$work/expected.st0"
head -c 100 "$work/game.st0" >"$work/short.st0"
start_managed_program KWin

# About: owned, above the main window even when that is clicked, closed by Enter.
press_in "$main" F1
wait_for 20 window_named '^About$' || fail "F1 did not show the About window under KWin"
about=$(find_window '^About$')
owned "$about" || fail "the About window is not owned by the main window"
wait_for 5 above_main "$about" || fail "the About window opened below the main window"
click_main_beside "$about"
sleep 0.5
above_main "$about" || fail "a click on the main window put it above the About window"
press_in "$about" Return
about_gone() { ! window_named '^About$'; }
wait_for 10 about_gone || fail "Enter did not close the About window under KWin"

# A Load that fails (a file too short to hold the values): the error box.
wait_for 10 main_active || fail "the main window is not active again after About"
xdotool key ctrl+o
wait_for 20 window_named '^Please select a NESticle save state$' || fail "Ctrl+O showed no file dialog"
dialog=$(find_window '^Please select a NESticle save state$')
timeout 10 xdotool windowfocus --sync "$dialog"
xdotool key ctrl+a
xdotool type --delay 5 "$work/short.st0"
xdotool key Return
wait_for 20 error_box || fail "the failed Load showed no error box"
box=$(error_box_window)
owned "$box" || fail "the error box is not owned by the main window"
wait_for 5 centred_by_frame ||
    fail "the error box's frame is centred at $box_centre, not over the main window's centre $main_centre"
import -window root -depth 8 "$work/../kwin-session-error-box.png" 2>/dev/null || true
# The classic face under Breeze Dark, as the other windows keep it.
face=$(face_of "$box")
[ "$face" = 212,208,200 ] || fail "the error box's face is ($face) under Breeze Dark, not the classic (212,208,200)"
[ "$(face_of "$main")" = 212,208,200 ] || fail "the main window's face is not the classic (212,208,200) under Breeze Dark"
press_in "$box" Return
box_gone() { ! error_box; }
wait_for 10 box_gone || fail "Enter did not close the error box"
wait_for 10 main_active || fail "the main window is not active again after the error box"

press_in "$main" alt+F4
wait_for 20 ended || fail "Alt+F4 did not end the program under KWin"
wait "$program_pid" || fail "the program ended with $?"

# ---- KWin as a Wayland compositor, nested in a display of its own --------------
# Its binary carries a file capability that a container may not grant (it
# fails to start with EPERM); a copy carries none.
if command -v kwin_wayland >/dev/null; then
    cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
    start_display
    "$work/kwin_wayland" --x11-display "$DISPLAY" --socket qz-kwin --width 1024 --height 768 \
        >"$work/kwin-wayland.log" 2>&1 &
    pids+=($!)
    wayland_up() { [ -S "$work/qz-kwin" ]; }
    wait_for 30 wayland_up || { cat "$work/kwin-wayland.log"; fail "KWin did not start as a Wayland compositor"; }
    fault() { fail "$@"; }
    about_keeps_keyboard_on_wayland qz-kwin
fi
echo "kwin session passed"
