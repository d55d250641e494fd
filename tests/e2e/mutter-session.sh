#!/usr/bin/env bash
# The program under GNOME's window manager, mutter: first as the X11 window
# manager of a display of its own, with the Orca screen reader running, then
# as a Wayland compositor nested in a second display. Every check is run,
# each fault said with a screenshot, and the session fails at the end if any.
set -euo pipefail
program=$1
. "$(dirname "$0")/session-common.sh"

fail() { echo "FAIL: $*"; exit 1; }

# A home, a runtime directory and a session bus of our own, the bus started
# with them: the accessibility bus puts its socket in the runtime directory,
# where no other session's bus can take its place.
if [ -z "${QZ_MUTTER_WORK:-}" ]; then
    QZ_MUTTER_WORK=$(mktemp -d)
    chmod 700 "$QZ_MUTTER_WORK"
    mkdir "$QZ_MUTTER_WORK/home"
    export QZ_MUTTER_WORK HOME=$QZ_MUTTER_WORK/home XDG_RUNTIME_DIR=$QZ_MUTTER_WORK
    unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME WAYLAND_DISPLAY
    exec dbus-run-session -- "$0" "$@"
fi
work=$QZ_MUTTER_WORK
shots=${QZ_SHOTS:-$(dirname "$work")}
pids=()
orca_pid=
# Orca, and the terminal that carries its log (below); Orca does not end on a
# plain kill.
stop_orca() {
    [ -n "$orca_pid" ] || return 0
    pkill -9 -P "$orca_pid" 2>/dev/null || true
    kill -9 "$orca_pid" 2>/dev/null || true
    wait "$orca_pid" 2>/dev/null || true
    orca_pid=
}
cleanup() {
    stop_orca
    # Last started first: each program before its compositor, each
    # compositor before its display, which it would otherwise outlive.
    local i pid
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        kill "$pid" 2>/dev/null || continue
        gone() { ! kill -0 "$pid" 2>/dev/null; }
        wait_for 5 gone || kill -9 "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

faults=0
shot_count=0
# A fault found: said, with the screen as it is, and the session goes on.
fault() {
    echo "FAIL: $*"
    faults=$((faults + 1))
    shot_count=$((shot_count + 1))
    local file=$shots/mutter-session-fault-$shot_count.png
    import -window root -depth 8 "$file" 2>/dev/null && echo "screenshot: $file" || true
}
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# ---- mutter as the X11 window manager, Orca running ---------------------------

start_display
export QT_QPA_PLATFORM=xcb
mutter --x11 --replace --sm-disable >"$work/mutter.log" 2>&1 &
mutter_pid=$!
pids+=($mutter_pid)
managed() { [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *"window id"* ]]; }
wait_for 20 managed || { cat "$work/mutter.log"; fail "mutter did not start"; }

# Orca with its speech off: it still writes all it would say to its debug
# file, as "SPEECH OUTPUT" lines. It will not start beside another Orca of
# the same user. Into a file it writes through a buffer, which holds back
# what it said for as long as it says nothing more; into a terminal, line by
# line: script(1) gives it one, and copies each line to the log at once.
script -qfec "exec orca -d speech --debug-file=/dev/tty" "$work/orca.debug" >"$work/orca.log" 2>&1 &
orca_pid=$!
orca_up() {
    kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended: $(cat "$work/orca.debug")"
    grep -q "ORCA: Startup complete" "$work/orca.debug" 2>/dev/null
}
wait_for 30 orca_up || fail "Orca did not start"

# What Orca said since line $1 of its log, and whether that has $2 in it.
said_since() { tail -n +$(($1 + 1)) "$work/orca.debug" | grep 'SPEECH OUTPUT' | sed "s/.*SPEECH OUTPUT: //; s/{.*//" || true; }
says() { [[ "$(said_since "$1")" == *"$2"* ]]; }
# Orca takes its time over each event; it has caught up when its log stands still.
orca_quiet() {
    local size
    size=$(stat -c %s "$work/orca.debug")
    sleep 1
    [ "$(stat -c %s "$work/orca.debug")" = "$size" ]
}
keep_orca_log() {
    cp "$work/orca.debug" "$shots/mutter-session-orca.debug" && echo "Orca's log: $shots/mutter-session-orca.debug"
}
# Whether Orca said $2 since line $1 within ten seconds; a fault if not.
heard() {
    wait_for 10 says "$1" "$2" || {
        fault "Orca did not say $2; it said: $(said_since "$1" | paste -sd' ')"
        keep_orca_log
    }
}

make_states "$work/game.st0" "$work/expected.st0"
started_at=$(wc -l <"$work/orca.debug")
"$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)
wait_for 30 window_named '^Quorvel Zaradu$' || fail "the main window did not appear under mutter"
main=$(find_window '^Quorvel Zaradu$')
click() { xdotool mousemove --window "$main" $((3 + $1)) $((22 + $2)) click 1; }
wait_for 10 is_active "$main" || fail "the main window is not active at start"
heard "$started_at" "'Quorvel Zaradu frame"

# About, announced with its OK button, which Enter presses.
about_at=$(wc -l <"$work/orca.debug")
xdotool key F1
wait_for 10 window_named '^About$' || fail "F1 did not show the About window under mutter"
heard "$about_at" "'About Quorvel Zaradu dialog"
heard "$about_at" "OK push button"
xdotool key Return
about_gone() { ! window_named '^About$'; }
wait_for 10 about_gone || fail "Enter did not close the About window under mutter"
wait_for 10 is_active "$main" || fail "the main window is not active again after About"

# A load with the keyboard alone: Ctrl+O, the path, Enter. The main window
# takes the activation back, and the next digit typed goes to the lives
# field, which Orca announces.
xdotool key ctrl+o
wait_for 10 window_named '^Please select a NESticle save state$' || fail "Ctrl+O did not open the file dialog"
dialog=$(find_window '^Please select a NESticle save state$')
wait_for 10 is_active "$dialog" || fail "the file dialog is not active"
xdotool key ctrl+a
xdotool type --delay 5 "$state"
# Orca echoes each key as it comes to it; typed faster than anyone types,
# the echoes still queued would run over what the load brings.
wait_for 20 orca_quiet || fail "Orca is still busy with the typed path"
loaded_at=$(wc -l <"$work/orca.debug")
xdotool key Return
dialog_gone() { ! window_named '^Please select a NESticle save state$'; }
wait_for 10 dialog_gone || fail "Enter did not confirm the file dialog"
# The program's own view: the left end of its title bar in the active colour.
bar_active() {
    eval "$(xdotool getwindowgeometry --shell "$main")"
    [[ "$(import -window root -crop 1x1+$((X + 3))+$((Y + 11)) -depth 8 txt:- | tail -n 1)" == *"(230,58,69)"* ]]
}
wait_for 5 bar_active || fault "with Orca running, the main window's title bar is not active after the load"
# Heard before any key, as a listening user hears it: Orca, busy with a key,
# takes the focus that it finds without a word.
heard "$loaded_at" "'Lives text"
# The selected value comes with the field ("3 selected."), never alone before it.
said_alone() { said_since "$1" | grep -qx "'$2'"; }
! said_alone "$loaded_at" 3 || fault "Orca said a bare '3' after the load: $(said_since "$loaded_at" | paste -sd' ')"
typed=
if wait_for 5 is_active "$main"; then
    # Nothing was copied on this display before: the clipboard is empty
    # unless the keys reach a field.
    xdotool key ctrl+a
    xdotool type 7
    xdotool key ctrl+a ctrl+c
    clipboard_is() { [ "$(clipboard)" = "$1" ]; }
    wait_for 3 clipboard_is 7 && typed=1 ||
        fault "with Orca running, a digit typed after the load reached no field (clipboard: '$(clipboard || true)')"
else
    fault "with Orca running, after the load the active window is $(xdotool getactivewindow 2>/dev/null || echo none), not the main window $main"
fi
[ -z "$typed" ] || field_text_is 60 16 7 || fault "with Orca running, the digit typed after the load did not go to the lives field"

# Tab into the coins field, its text selected: Orca reads the whole of it.
tab_at=$(wc -l <"$work/orca.debug")
xdotool key Tab
heard "$tab_at" "'05 selected.'"
! said_alone "$tab_at" 05 || fault "Orca said a bare '05' on Tab: $(said_since "$tab_at" | paste -sd' ')"

# Save with a bad digit: Orca reads the error box's message.
type_into_field 60 40 4x || fail "could not type 4x into the coins field"
wait_for 20 orca_quiet || fail "Orca is still busy"
saved_at=$(wc -l <"$work/orca.debug")
xdotool key ctrl+s
wait_for 10 error_box || fail "Ctrl+S with 4x coins showed no error box"
box=$(error_box_window)
wait_for 20 says "$saved_at" "''x' is not a valid integer value.'" || {
    fault "Orca did not read the error box's message; it said: $(said_since "$saved_at" | paste -sd' ')"
    keep_orca_log
}
wait_for 20 orca_quiet || fail "Orca is still busy with the error box"
times=$(said_since "$saved_at" | grep -c "is not a valid integer value" || true)
[ "$times" = 1 ] || fault "Orca read the error box's message $times times: $(said_since "$saved_at" | paste -sd' ')"

# The error box is centred over the main window frame to frame: the centres
# of what the user sees, the window manager's title bar and all.
wait_for 10 centred_by_frame ||
    fault "the error box's frame is centred at $box_centre, not over the main window's centre $main_centre"
echo "error box's frame centre: $box_centre; the main window's: $main_centre"
timeout 10 xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
box_gone() { ! error_box; }
wait_for 10 box_gone || fail "Enter did not close the error box"
stop_program
stop_orca
# The nested mutter takes the same names on the session bus.
kill "$mutter_pid"
wait "$mutter_pid" || true

# ---- mutter as a nested Wayland compositor ------------------------------------

start_display
mutter --nested --wayland --no-x11 --wayland-display=qz-mutter --sm-disable >"$work/mutter-wayland.log" 2>&1 &
pids+=($!)
wayland_up() { [ -S "$work/qz-mutter" ]; }
if ! wait_for 20 wayland_up; then
    echo "SKIP: nested Wayland: mutter did not start: $(tail -n 3 "$work/mutter-wayland.log")"
else
    about_keeps_keyboard_on_wayland qz-mutter
fi

[ "$faults" = 0 ] || { echo "FAIL: $faults faults under mutter"; exit 1; }
echo "mutter session passed"
