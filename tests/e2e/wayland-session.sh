#!/usr/bin/env bash
# The program on Wayland: Weston nested in a display of its own (Xvfb), driven
# from outside with the pointer. Wayland tells a program nothing of where its
# windows are, so the windows are found on the screen: the main window by the
# left end of its active title bar, the About window by its link's blue.
# Checks that the program starts, that a title-bar drag moves the window by
# the pointer's distance, and that the About window stays above the main
# window when the main window is clicked, even where they overlap.
set -euo pipefail
program=$1
. "$(dirname "$0")/session-common.sh"

begin_session
fail() {
    echo "FAIL: $*"
    import -window root -depth 8 "$work/../wayland-session-failure.png" 2>/dev/null &&
        echo "screenshot: $work/../wayland-session-failure.png"
    exit 1
}

start_display
export XDG_RUNTIME_DIR=$work HOME=$work

# Weston draws its pointer at the screen's corner until the first motion
# reaches it. Now and then a Weston on Xvfb takes no motion at all (seen
# here in about one start in three, before any client had connected), and
# every press then lands on the panel's corner, its terminal launcher. So
# the pointer is moved onto the empty desktop until Weston draws it there
# (the dark tip of its arrow; the desktop is mid-grey), and a Weston that
# does not follow it is started again.
pointer_drawn_at() {
    xdotool mousemove $(($1 - 3)) "$2"
    xdotool mousemove "$1" "$2"
    sleep 0.2
    import -window root -crop "8x8+$1+$2" +repage -depth 8 rgb:- 2>/dev/null | python3 -c '
import sys
data = sys.stdin.buffer.read()
sys.exit(0 if any(max(data[i:i + 3]) < 50 for i in range(0, len(data), 3)) else 1)'
}
weston_up() { [ -S "$work/qz-wayland" ]; }
for try in 1 2 3 4; do
    weston --backend=x11-backend.so --width=1000 --height=740 --socket=qz-wayland --idle-time=0 \
        >"$work/weston.log" 2>&1 &
    weston_pid=$!
    pids+=($weston_pid)
    wait_for 20 weston_up || { cat "$work/weston.log"; fail "Weston did not start"; }
    if wait_for 5 pointer_drawn_at 500 650; then
        break
    fi
    [ "$try" -lt 4 ] || fail "Weston does not follow the pointer, in four starts"
    echo "Weston does not follow the pointer: started again"
    kill "$weston_pid"
    weston_gone() { ! kill -0 "$weston_pid" 2>/dev/null && [ ! -S "$work/qz-wayland" ]; }
    wait_for 10 weston_gone || fail "Weston did not end"
done

WAYLAND_DISPLAY=qz-wayland QT_QPA_PLATFORM=wayland "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)

# The left end of an active title bar's gradient on a window 323 pixels wide.
main_bar() { shot && bar=$(first_of 230,58,69) && [ -n "$bar" ]; }
wait_for 30 main_bar || { cat "$work/program.log"; fail "the main window did not appear"; }
x=${bar%,*} y=${bar#*,}

# A drag on the title bar moves the window by the pointer's distance.
drag_at() {
    xdotool mousemove "$1" "$2"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    xdotool mousemove $(($1 + $3 / 2)) $(($2 + $4 / 2))
    sleep 0.2
    xdotool mousemove $(($1 + $3)) $(($2 + $4))
    sleep 0.2
    xdotool mouseup 1
}
drag_at $((x + 100)) $((y + 5)) -120 -60
moved_by_pointer() { main_bar && [ "$bar" = "$((x - 120)),$((y - 60))" ]; }
wait_for 10 moved_by_pointer || fail "a drag of (-120,-60) moved the main window from $x,$y to $bar"
x=${bar%,*} y=${bar#*,}
cp "$work/shot.png" "$work/../wayland-session-main.png" 2>/dev/null || true

# About: its client area's 260,116 is the About button; the bar's left end
# is the client area's left edge, 19 pixels above its top.
xdotool mousemove $((x + 260)) $((y + 19 + 116)) click 1
link=
about_shown() { shot && link=$(first_of 0,0,255) && [ -n "$link" ]; }
wait_for 20 about_shown || fail "the About window did not appear"
lx=${link%,*} ly=${link#*,}
# Its own title bar, some 170 pixels above the link's first line, dragged so
# that the link comes to lie over the main window's lower left part.
drag_at $((lx + 60)) $((ly - 170)) $((x + 20 - lx)) $((y + 60 - ly))
about_moved() { about_shown && [ "$link" != "$lx,$ly" ]; }
wait_for 10 about_moved || fail "a drag on the About window's title bar did not move it"
lx=${link%,*} ly=${link#*,}
cp "$work/shot.png" "$work/../wayland-session-about.png" 2>/dev/null || true
convert "$work/shot.png" -crop 180x12+$((lx - 5))+$((ly - 2)) +repage "$work/link-before.png"

# A click on the main window's uncovered right part leaves About above it.
xdotool mousemove $((x + 300)) $((y + 130)) click 1
sleep 1
shot
convert "$work/shot.png" -crop 180x12+$((lx - 5))+$((ly - 2)) +repage "$work/link-after.png"
changed=$(compare -metric AE "$work/link-before.png" "$work/link-after.png" null: 2>&1 || true)
[ "$changed" = 0 ] || fail "a click on the main window covered the About window ($changed pixels changed)"

# Enter still goes to the About window's OK, which closes it.
xdotool key Return
about_gone() { shot && [ -z "$(first_of 0,0,255)" ]; }
wait_for 10 about_gone || fail "Enter did not close the About window"

# The error box: a title bar of its own (the classic plain bar, found by its
# colour) with a close box only, where Qt's own would offer to minimise and
# maximise it too, and maximised it would end the program. Its close box
# closes it; the program lives on with the typed text still in the field, as
# a second Save shows the same box again.
state=$work/game.st0
head -c 30000 /dev/zero >"$state"
xdotool mousemove $((x + 260)) $((y + 19 + 52)) click 1
sleep 2
xdotool key ctrl+a
xdotool type --delay 5 "$state"
xdotool key Return
sleep 1
xdotool mousemove $((x + 60)) $((y + 19 + 40)) click 1
xdotool key ctrl+a
xdotool type 4x
xdotool mousemove $((x + 260)) $((y + 19 + 20)) click 1
box=
# The main window is active again: its bar is drawn so.
main_active_again() { main_bar && [ "$bar" = "$x,$y" ]; }
box_shown() { shot && box=$(first_of 10,36,106) && [ -n "$box" ]; }
wait_for 20 box_shown || fail "no error box with a title bar of its own appeared"
cp "$work/shot.png" "$work/../wayland-session-error-box.png" 2>/dev/null || true
# Its close box: the first pixel of the button face on the bar's middle row.
close_box=$(python3 - "$work/shot.rgb" "$box" <<'PYTHON'
import sys
pixels = open(sys.argv[1], "rb").read()
left, top = (int(v) for v in sys.argv[2].split(","))
row = top + 8
for x in range(left, 1024):
    if pixels[(row * 1024 + x) * 3:(row * 1024 + x) * 3 + 3] == bytes((212, 208, 200)):
        print("%d,%d" % (x, row))
        break
PYTHON
)
[ -n "$close_box" ] || fail "the error box's title bar has no close box"
xdotool mousemove $((${close_box%,*} + 7)) "${close_box#*,}" click 1
box_gone() { shot && [ -z "$(first_of 10,36,106)" ]; }
wait_for 10 box_gone || fail "the error box's close box did not close it"
wait_for 10 main_active_again || fail "after the error box's close box the main window's bar stays drawn inactive"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended with the error box"
xdotool mousemove $((x + 260)) $((y + 19 + 20)) click 1
wait_for 20 box_shown || fail "a second Save showed no error box: the typed coins are gone"
xdotool key Return
wait_for 10 box_gone || fail "Enter did not close the error box"
wait_for 10 main_active_again || fail "after the error box the main window's bar stays drawn inactive"

# The close box ends the program.
xdotool mousemove $((x + 307)) $((y + 9)) click 1
wait_for 10 ended || fail "the close box did not end the program"
wait "$program_pid" || fail "the program ended with $?"
echo "wayland session passed"
