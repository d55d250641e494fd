#!/usr/bin/env bash
# The program on a real X display (Xvfb), driven from outside as a user would:
# load a save state through the dialog, read the fields through the clipboard,
# type new values, save, check every byte of the file; then a file that cannot
# be opened and its error box; then the close box.
set -euo pipefail
program=$1
. "$(dirname "$0")/session-common.sh"

# A session bus of its own, as a desktop session has one: without it the
# accessibility bridge would start one and leave its address in the home.
if [ -z "${QZ_SESSION_BUS:-}" ] && command -v dbus-run-session >/dev/null; then
    QZ_SESSION_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

begin_session
fail() { echo "FAIL: $*"; exit 1; }


start_display
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work
chmod 700 "$work"
# A home of its own, to see that the program leaves nothing in it: it has no
# settings and no state between runs.
home=$work/home
mkdir "$home"
export HOME=$home
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME

# The save state and what a save of 7 lives and 42 coins must make of it.
make_states "$work/game.st0" "$work/expected.st0"

# First with the keyboard alone: Ctrl+O, the path, Enter (the lives field
# takes the focus as the window comes back), Tab to the coins, a digit,
# Ctrl+S, F1 and Enter for the About window, Alt+F4.
"$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)
wait_for 30 window_named '^Quorvel Zaradu$' || fail "the main window did not appear"
main=$(find_window '^Quorvel Zaradu$')
focus_main() { timeout 10 xdotool windowfocus --sync "$main"; }
focus_main
xdotool key ctrl+o
wait_for 10 window_named '^Please select a NESticle save state$' || fail "Ctrl+O did not open the file dialog"
timeout 10 xdotool windowfocus --sync "$(find_window '^Please select a NESticle save state$')"
xdotool key ctrl+a
xdotool type --delay 5 "$state"
xdotool key Return
dialog_closed() { ! window_named '^Please select a NESticle save state$'; }
wait_for 10 dialog_closed || fail "Enter did not confirm the file dialog"
focus_main
xdotool key Tab
xdotool type 8
xdotool key ctrl+s
wait_for 10 coins_saved_as 0808 || fail "Tab, 8 and Ctrl+S did not save 08 coins"
# The pointer over the About button lights it; F1 shows the About window
# over it, and once that is gone and the pointer too, the button is idle.
xdotool mousemove --window "$main" $((3 + 260)) $((22 + 116))
xdotool key F1
wait_for 10 window_named '^About$' || fail "F1 did not show the About window"
timeout 10 xdotool windowfocus --sync "$(find_window '^About$')"
xdotool key Return
about_closed() { ! window_named '^About$'; }
wait_for 10 about_closed || fail "Enter did not close the About window"
focus_main
xdotool mousemove --window "$main" $((3 + 260)) $((22 + 116))
sleep 0.3
xdotool mousemove --window "$main" 150 100
wait_for 10 about_button_idle || fail "the About button stays lit after the About window and the pointer have gone"
xdotool key alt+F4
wait_for 10 ended || fail "Alt+F4 did not end the program"
wait "$program_pid" || fail "the program ended with $?"

# Then as a user with a pointer, on fresh files, with a screen reader's
# bridge on, as a desktop with one running turns it on.
make_states "$work/game.st0" "$work/expected.st0"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)

wait_for 30 window_named '^Quorvel Zaradu$' || fail "the main window did not appear again"
main=$(find_window '^Quorvel Zaradu$')
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$WIDTH" = 323 ] && [ "$HEIGHT" = 157 ] || fail "main window is ${WIDTH}x${HEIGHT}"
# The desktop matches the running window to its entry by the window's class.
entry=$(dirname "$0")/../../resources/org.example.quorvel_zaradu.desktop
wm_class=$(xprop -id "$main" WM_CLASS | sed -n 's/.*= ".*", "\(.*\)"$/\1/p')
[ "$wm_class" = "$(sed -n 's/^StartupWMClass=//p' "$entry")" ] ||
    fail "the window's class $wm_class is not the desktop entry's StartupWMClass"

# Client-area coordinates: the frame is 3 pixels, the title bar 18 and a line.
click() { xdotool mousemove --window "$main" $((3 + $1)) $((22 + $2)) click 1; }

load() {
    click 260 52
    wait_for 10 window_named '^Please select a NESticle save state$' || fail "the file dialog did not appear"
    local dialog
    dialog=$(find_window '^Please select a NESticle save state$')
    timeout 10 xdotool windowfocus --sync "$dialog"
    xdotool key ctrl+a
    xdotool type --delay 5 "$1"
    xdotool key Return
    dialog_gone() { ! window_named '^Please select a NESticle save state$'; }
    wait_for 10 dialog_gone || fail "the file dialog did not close"
}

load "$state"
focus_main
edit_and_save

# A file that another program holds locked cannot be opened.
locked=$work/locked.st1
cp "$expected" "$locked"
# The holder becomes the sleep itself, so that killing it lets go of the lock
# and leaves nothing behind holding the test's output open.
(exec 9<"$locked"; flock -x 9; exec sleep 60) >/dev/null 2>&1 &
pids+=($!)
held() { ! flock -n -x "$locked" true; }
wait_for 10 held || fail "could not hold the lock"
load "$locked"
wait_for 10 error_box || fail "no error box appeared"
box=$(error_box_window)
timeout 10 xdotool windowfocus --sync "$box"
# The box copies its text on Ctrl+C; asked again until it has the keyboard.
box_says() {
    xdotool key ctrl+c
    # The whole text, line by line, not through grep -q, whose early exit
    # would fail the pipe.
    [[ $'\n'"$(clipboard)"$'\n' == *$'\n'"Cannot open file $locked."$'\n'* ]]
}
wait_for 5 box_says || { clipboard; fail "the error box does not say: Cannot open file $locked."; }
xdotool key Return
box_gone() { ! error_box; }
wait_for 10 box_gone || fail "the error box did not close"
cmp -s "$locked" "$expected" || fail "the locked file changed"

# A screen reader's view, with the About window open (where AT-SPI can be had).
# Debian's own Python, which has the AT-SPI bindings.
if [ -n "${QZ_SESSION_BUS:-}" ] && /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    click 260 116
    wait_for 10 window_named '^About$' || fail "the About window did not appear"
    /usr/bin/python3 "$(dirname "$0")/atspi-check.py" || fail "a screen reader sees the windows wrongly"
    timeout 10 xdotool windowfocus --sync "$(find_window '^About$')"
    xdotool key Return
    about_gone() { ! window_named '^About$'; }
    wait_for 10 about_gone || fail "Enter did not close the About window"
fi

# The close box ends the program.
xdotool mousemove --window "$main" $((WIDTH - 3 - 2 - 8)) $((3 + 9)) click 1
wait_for 10 ended || fail "the close box did not end the program"
wait "$program_pid" || fail "the program ended with $?"

# The caption's ink: the near-white pixels of window $1's title text, right
# of its icon and left of its close box, on the screen now.
caption_ink() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    local scale=${2:-1}
    import -window root -depth 8 "$work/caption.png"
    convert "$work/caption.png" -crop $((WIDTH - 50 * scale))x$((18 * scale))+$((X + 22 * scale))+$((Y + 3 * scale)) \
        +repage -depth 8 rgb:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
print(sum(1 for i in range(0, len(data), 3) if min(data[i:i + 3]) >= 200))'
}

# The pointer lights the Load button at once after a drag: Qt knows the
# button is up although the window manager took its release.
load_lit() {
    eval "$(xdotool getwindowgeometry --shell "$main")"
    xdotool mousemove $((X + 3 + 215)) $((Y + 22 + 44))
    sleep 0.2
    xdotool mousemove $((X + 3 + 216)) $((Y + 22 + 45))
    sleep 0.3
    import -window root -depth 8 "$work/lit.png"
    [ "$(convert "$work/lit.png" -crop 1x1+$((X + 3 + 212))+$((Y + 22 + 43)) -depth 8 txt:- | tail -n 1 |
        sed -n 's/.*(\([0-9]*,[0-9]*,[0-9]*\)).*/\1/p')" = "143,183,207" ]
}

# Then on a desktop with a window manager (openbox, as LXDE and LXQt have):
# first with no Qt platform theme, as most such desktops are, then with the
# GTK theme in its dark form. The window manager stacks and moves the windows.
# $1 names the run; the rest is the program's environment.
openbox_session() {
    session_name=desktop-session-$1
    shift
    make_states "$work/game.st0" "$work/expected.st0"
    start_managed_program "openbox ($session_name)" -u QT_QPA_PLATFORMTHEME -u GTK_THEME "$@"
    # The caption is bold, as the Windows program's: "Quorvel Zaradu" in
    # Tahoma bold has some 300 pixels of ink there, its regular face 210.
    xdotool mousemove 0 0
    sleep 0.3
    ink=$(caption_ink "$main")
    echo "caption ink ($session_name): $ink"
    [ "$ink" -ge 270 ] && [ "$ink" -le 340 ] || fail "the caption has $ink pixels of ink, not a bold face's 270 to 340"
    # The window manager moves the window by the pointer's distance, from
    # where the window is, the first time too; and the pointer lights the
    # buttons right after.
    start=$(place_of "$main")
    drag "$main" 100 10 -100 -50
    wait_for 10 moved_to "$main" "$((${start%,*} - 100)),$((${start#*,} - 50))" ||
        fail "a drag of (-100,-50) moved the main window from $start to $(place_of "$main")"
    wait_for 3 load_lit || fail "the Load button does not light under the pointer right after a drag"

    # The file dialog stays where the user drags it: fitted to the screen
    # when shown, not put back after.
    click 260 52
    wait_for 10 window_named '^Please select a NESticle save state$' || fail "the file dialog did not appear"
    dialog=$(find_window '^Please select a NESticle save state$')
    sleep 0.5
    client_at() { xwininfo -id "$dialog" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | paste -sd,; }
    shown_at=$(client_at)
    xdotool mousemove $((${shown_at%,*} + 200)) $((${shown_at#*,} - 10)) mousedown 1
    sleep 0.2
    xdotool mousemove $((${shown_at%,*} + 150)) $((${shown_at#*,} - 40))
    sleep 0.2
    xdotool mousemove $((${shown_at%,*} + 100)) $((${shown_at#*,} - 70))
    sleep 0.2
    xdotool mouseup 1
    dialog_dragged() { [ "$(client_at)" = "$((${shown_at%,*} - 100)),$((${shown_at#*,} - 60))" ]; }
    wait_for 5 dialog_dragged || fail "a drag of (-100,-60) moved the file dialog from $shown_at to $(client_at)"
    press_in "$dialog" Escape
    dialog_closed() { ! window_named '^Please select a NESticle save state$'; }
    wait_for 10 dialog_closed || fail "Escape did not close the file dialog"

    load "$state"
    field_text_is 60 16 3 || fail "lives field does not show 3 ($session_name)"
    # The fields' text is as readable as the light theme's: black on the face.
    xdotool mousemove 0 0
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$main")"
    import -window root -depth 8 "$work/dark.png"
    # The coins field, which has neither the focus nor a selection.
    contrast=$(convert "$work/dark.png" -crop 40x11+$((X + 3 + 42))+$((Y + 22 + 35)) +repage -depth 8 rgb:- |
        python3 -c '
import sys
data = sys.stdin.buffer.read()
pixels = [tuple(data[i:i + 3]) for i in range(0, len(data), 3)]
def luminance(p):
    c = [v / 255 for v in p]
    c = [v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4 for v in c]
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]
face = max(set(pixels), key=pixels.count)
text = max(pixels, key=lambda p: abs(luminance(p) - luminance(face)))
light, dark = sorted((luminance(face), luminance(text)), reverse=True)
print("%.1f" % ((light + 0.05) / (dark + 0.05)))')
    cp "$work/dark.png" "$work/../$session_name.png" 2>/dev/null || true
    echo "coins field ($session_name): contrast $contrast:1"
    python3 -c "import sys; sys.exit(0 if $contrast >= 4.5 else 1)" ||
        fail "the coins field's text has a contrast of $contrast:1 ($session_name)"

    # The error box stays above the main window, which gets the focus back.
    type_into_field 60 40 4x || fail "could not type 4x into the coins field"
    click 260 20
    wait_for 10 error_box || fail "no error box appeared for a bad digit"
    box=$(error_box_window)
    # Fixed, as the window manager sees it: it offers neither to resize nor to
    # maximise the box. (Openbox offers to iconify any window, whatever the
    # window asks.)
    fixed_size() { [[ "$(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS)" != *_RESIZE* ]] &&
        [[ "$(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS)" != *MAXIMIZE* ]]; }
    wait_for 5 fixed_size || fail "the error box can be resized or maximised: $(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS)"
    owned "$box" || fail "the error box is not owned by the main window"
    wait_for 5 centred_by_frame ||
        fail "the error box's frame is centred at $box_centre, not over the main window's centre $main_centre"
    import -window root -depth 8 "$work/box.png"
    cp "$work/box.png" "$work/../$session_name-error-box.png" 2>/dev/null || true
    # A plain OK button: no style's green tick or arrow anywhere in the box.
    eval "$(xdotool getwindowgeometry --shell "$box")"
    green=$(convert "$work/box.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -depth 8 rgb:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
print(sum(1 for i in range(0, len(data), 3) if data[i + 1] > data[i] + 8 and data[i + 1] > data[i + 2] + 15))')
    [ "$green" = 0 ] || fail "the error box shows $green green pixels: its OK button has a picture"
    # The classic face under every theme, the dark one too: the colour of
    # most of the box's pixels.
    face=$(face_of "$box")
    [ "$face" = 212,208,200 ] || fail "the error box's face is ($face), not the classic (212,208,200) ($session_name)"
    click_main_beside "$box"
    sleep 0.5
    above_main "$box" || fail "a click on the main window put it above the error box"
    timeout 10 xdotool windowfocus --sync "$box"
    xdotool key Return
    wait_for 10 box_gone || fail "the error box did not close"
    wait_for 10 main_active || fail "the main window is not active again after the error box"

    # A window manager slow to take the box, as on a loaded machine (stopped
    # here for a second and a half while the box is shown): the box still
    # ends centred by its frame, not where it stood before it had one.
    kill -STOP "$openbox_pid"
    xdotool key ctrl+s || true
    sleep 1.5
    kill -CONT "$openbox_pid"
    wait_for 10 error_box || fail "Ctrl+S showed no error box for the bad digit"
    box=$(error_box_window)
    wait_for 5 centred_by_frame ||
        fail "after a slow window manager the error box's frame is centred at $box_centre, not over the main window's centre $main_centre"
    timeout 10 xdotool windowfocus --sync "$box"
    xdotool key Return
    wait_for 10 box_gone || fail "the error box did not close"
    wait_for 10 main_active || fail "the main window is not active again after the second error box"

    about_keeps_above_and_its_place owned

    click_close_box() {
        eval "$(xdotool getwindowgeometry --shell "$main")"
        xdotool mousemove --window "$main" $((WIDTH - 3 - 2 - 8)) $((3 + 9)) click 1
    }
    click_close_box
    wait_for 10 ended || fail "the close box did not end the program under openbox"
    wait "$program_pid" || fail "the program ended with $?"
}

if command -v openbox >/dev/null; then
    start_openbox
    about_gone() { ! window_named '^About$'; }
    openbox_session no-theme
    openbox_session gtk-dark QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark

    # At twice the scale the caption's strokes are twice as wide: four times
    # the ink, as the Windows program's Tahoma bold has at 192 dots per inch.
    start_managed_program "openbox at twice the scale" -u QT_QPA_PLATFORMTHEME -u GTK_THEME QT_SCALE_FACTOR=2
    xdotool mousemove 0 0
    sleep 0.3
    ink=$(caption_ink "$main" 2)
    echo "caption ink at twice the scale: $ink"
    [ "$ink" -ge $((4 * 270)) ] && [ "$ink" -le $((4 * 340)) ] ||
        fail "at twice the scale the caption has $ink pixels of ink, not a bold face's $((4 * 270)) to $((4 * 340))"
    # The file dialog, frame and all, on the screen (1024 x 768, smaller than
    # its wish at this scale), its Open button among the rest.
    xdotool mousemove --window "$main" $(((3 + 260) * 2)) $(((22 + 52) * 2)) click 1
    wait_for 10 window_named '^Please select a NESticle save state$' || fail "the file dialog did not appear at twice the scale"
    dialog=$(find_window '^Please select a NESticle save state$')
    framed() { [[ "$(xprop -id "$dialog" _NET_FRAME_EXTENTS)" == *=* ]]; }
    wait_for 10 framed || fail "openbox did not frame the file dialog"
    sleep 0.5
    frame=$(xprop -id "$dialog" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r left right top bottom <<<"$frame"
    eval "$(xwininfo -id "$dialog" | sed -n 's/^ *Absolute upper-left \([XY]\): *\(-*[0-9]*\)/\1=\2/p; s/^ *Width: *\([0-9]*\)/W=\1/p; s/^ *Height: *\([0-9]*\)/H=\1/p')"
    echo "file dialog at twice the scale: frame $((X - left)),$((Y - top)) $((W + left + right))x$((H + top + bottom))"
    [ $((X - left)) -ge 0 ] && [ $((Y - top)) -ge 0 ] && [ $((X + W + right)) -le 1024 ] && [ $((Y + H + bottom)) -le 768 ] ||
        fail "at twice the scale the file dialog's frame $((X - left)),$((Y - top)) $((W + left + right))x$((H + top + bottom)) leaves the 1024x768 screen"
    import -window root -depth 8 "$work/../desktop-session-dialog-2x.png" 2>/dev/null || true
    press_in "$dialog" Escape
    dialog_gone() { ! window_named '^Please select a NESticle save state$'; }
    wait_for 10 dialog_gone || fail "Escape did not close the file dialog"
    press_in "$main" alt+F4
    wait_for 10 ended || fail "Alt+F4 did not end the program at twice the scale"
fi

# Files, that is: GTK's theme, asked for the dark theme, makes empty folders.
left=$(cd "$home" && find . -mindepth 1 -not -type d)
[ -z "$left" ] || fail "the program left files in its home: $left"
echo "desktop session passed"
