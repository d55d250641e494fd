# What the desktop sessions share, sourced by them: waiting, the save states
# they work on, finding windows, and reading and typing the fields through
# the clipboard. Each session defines click (client-area coordinates) first.

# A command that fails outside a check ends the session (set -e): say which,
# where, with a screenshot, rather than end without a word. Functions too.
set -E
trap 'fail "line $LINENO: \"$BASH_COMMAND\" failed"' ERR

# A folder of the session's own ($work), and the processes it starts ($pids),
# ended and removed when the session ends.
begin_session() {
    work=$(mktemp -d)
    chmod 700 "$work"
    pids=()
    trap end_session EXIT
}
end_session() {
    # Continued too, so that one a test had stopped takes its end.
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && kill -CONT "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}

# Polls a command until it succeeds, for at most $1 seconds.
wait_for() {
    local limit=$1; shift
    local deadline=$((SECONDS + limit))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# Writes byte $3 at offset $2 of file $1.
byte() { printf "\\x$(printf %02x "$3")" | dd of="$1" bs=1 seek=$(($2)) conv=notrunc status=none; }

# $state: 30000 bytes of 0xAA with 3 lives and 05 coins; $expected: the same
# after a save of 7 lives and 42 coins.
make_states() {
    state=$1
    expected=$2
    head -c 30000 /dev/zero | tr '\0' '\252' >"$state"
    byte "$state" 0x275A 3; byte "$state" 0x27ED 0; byte "$state" 0x27EE 5
    cp "$state" "$expected"
    byte "$expected" 0x275A 7; byte "$expected" 0x27ED 4; byte "$expected" 0x5944 4
    byte "$expected" 0x27EE 2; byte "$expected" 0x5945 2
}

# A display of our own: Xvfb picks a free number and reports it; no reset
# between clients, so that a client connecting as the last one leaves is
# not refused. Sets DISPLAY.
start_display() {
    exec {displayfd}<> <(:)
    Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    local number
    read -r -t 10 number <&"$displayfd" || fail "Xvfb did not start"
    export DISPLAY=:$number
}

find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
# The error box: the window titled as the main window $main that is not it.
error_box_window() { xdotool search --onlyvisible --name '^Quorvel Zaradu$' 2>/dev/null | grep -vx "$main" | head -n 1; }
error_box() { [ -n "$(error_box_window)" ]; }
window_named() { [ -n "$(find_window "$1")" ]; }

# The clipboard's text; bounded, as the program that holds it might not answer.
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }

# Copies a field's text (field left, top) and compares it; the copy is asked
# for again on every try, since a key may come before the field has the focus.
copied_text_is() {
    click "$1" "$2"
    xdotool key ctrl+a ctrl+c
    [ "$(clipboard)" = "$3" ]
}
field_text_is() { wait_for 10 copied_text_is "$@"; }
# Types a field's new text over the old, again until the field shows it.
typed_text_is() {
    click "$1" "$2"
    xdotool key ctrl+a
    xdotool type "$3"
    xdotool key ctrl+a ctrl+c
    [ "$(clipboard)" = "$3" ]
}
type_into_field() { wait_for 10 typed_text_is "$@"; }

# The fields of a fresh load of $state show 3 and 05; 7 and 42 typed and saved
# make $state into $expected, and the fields then show them. Each session
# defines fail.
edit_and_save() {
    field_text_is 60 16 3 || fail "lives field does not show 3"
    field_text_is 60 40 05 || fail "coins field does not show 05"
    type_into_field 60 16 7 || fail "could not type 7 into the lives field"
    type_into_field 60 40 42 || fail "could not type 42 into the coins field"
    click 260 20 # Save
    saved() { cmp -s "$state" "$expected"; }
    wait_for 10 saved || { cmp -l "$state" "$expected" | head; fail "the saved file differs from the expected bytes"; }
    field_text_is 60 16 7 || fail "lives field does not show 7 after saving"
    field_text_is 60 40 42 || fail "coins field does not show 42 after saving"
}

# The byte at offset $1 of $state.
byte_at() { od -An -tu1 -j $(($1)) -N1 "$state" | tr -d ' '; }
# Whether the coin digits and their mirrors in $state are $1 ("tens units
# tens-mirror units-mirror", as "0808").
coins_saved_as() { [ "$(byte_at 0x27ED)$(byte_at 0x27EE)$(byte_at 0x5944)$(byte_at 0x5945)" = "$1" ]; }

# Whether the About button, pointer gone and focus elsewhere, shows the idle
# face as Close beside it does, and not the lit one: the pointer's visit is
# forgotten while a window was shown over it. Points in the client area.
about_button_idle() {
    local X Y WIDTH HEIGHT SCREEN WINDOW about_face close_face
    eval "$(xdotool getwindowgeometry --shell "$main")"
    import -window root -depth 8 "$work/idle.png" || return 1
    about_face=$(convert "$work/idle.png" -format "%[pixel:p{$((X + 3 + 212)),$((Y + 22 + 108))}]" info:)
    close_face=$(convert "$work/idle.png" -format "%[pixel:p{$((X + 3 + 212)),$((Y + 22 + 76))}]" info:)
    [ "$about_face" = "$close_face" ]
}

# ---- Under a window manager --------------------------------------------------

# Starts openbox on the display, with a home of its own, and waits until it
# manages the windows. Read whole, not through grep -q, whose early exit would
# fail the pipe.
start_openbox() {
    mkdir -p "$work/openbox-home"
    HOME=$work/openbox-home openbox --sm-disable >"$work/openbox.log" 2>&1 &
    openbox_pid=$!
    pids+=($openbox_pid)
    managed() { [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *"window id"* ]]; }
    wait_for 20 managed || { cat "$work/openbox.log"; fail "openbox did not start"; }
}

# Whether the main window $main is the window manager's active window.
main_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ]; }

# Starts the program, the rest of the arguments its environment, under the
# window manager named $1, and waits until its main window is up and active;
# sets program_pid and main.
start_managed_program() {
    local manager=$1
    shift
    env "$@" "$program" >"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=($program_pid)
    wait_for 30 window_named '^Quorvel Zaradu$' || fail "the main window did not appear under $manager"
    main=$(find_window '^Quorvel Zaradu$')
    wait_for 10 main_active || fail "the main window is not active at start under $manager"
}

# Whether the program last started has ended; and ending it, waiting at most
# ten seconds.
ended() { ! kill -0 "$program_pid" 2>/dev/null; }
stop_program() { kill "$program_pid" 2>/dev/null || true; wait_for 10 ended || true; }

# Activates window $1 through the window manager and presses key $2; tried
# again for a while, since a window just shown may not be managed yet, and
# each try bounded, since --sync waits for an activation that may not come.
press_in() {
    activated() { timeout 5 xdotool windowactivate --sync "$1" 2>/dev/null; }
    wait_for 15 activated "$1" || fail "window $1 could not be activated to press $2"
    xdotool key "$2"
}

place_of() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^[XY]=//p' | paste -sd,; }
moved_to() { [ "$(place_of "$1")" = "$2" ]; }

# A title-bar drag of (dx, dy) = ($4, $5) on window $1, grabbed at its point ($2, $3).
drag() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + $2)) $((Y + $3)) mousedown 1
    sleep 0.2
    xdotool mousemove $((X + $2 + $4 / 2)) $((Y + $3 + $5 / 2))
    sleep 0.2
    xdotool mousemove $((X + $2 + $4)) $((Y + $3 + $5))
    sleep 0.2
    xdotool mouseup 1
}

# Whether window $1 belongs to the main window, as the window manager learns it.
owned() { [[ "$(xprop -id "$1" WM_TRANSIENT_FOR)" == *"$(printf '0x%x' "$main")"* ]]; }

# Whether window $1 is stacked above the main window: later in the window
# manager's list, bottom to top.
above_main() {
    local order
    order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, /\n/g' | xargs -n1 printf '%d\n')
    [ "$(echo "$order" | grep -nx "$(($1))" | cut -d: -f1)" -gt "$(echo "$order" | grep -nx "$((main))" | cut -d: -f1)" ]
}

# Whether the error box $box's frame, the window manager's part included, is
# centred over the main window (which draws its frame itself) within 2
# pixels; sets box_centre and main_centre for the failure.
centred_by_frame() {
    local extents left right top bottom W H X Y WIDTH HEIGHT SCREEN WINDOW
    extents=$(xprop -id "$box" _NET_FRAME_EXTENTS)
    [[ "$extents" == *=* ]] || return 1
    read -r left right top bottom <<<"$(echo "${extents#*= }" | tr -d ,)"
    eval "$(xwininfo -id "$box" | sed -n 's/^ *Absolute upper-left \([XY]\): *\(-*[0-9]*\)/\1=\2/p; s/^ *Width: *\([0-9]*\)/W=\1/p; s/^ *Height: *\([0-9]*\)/H=\1/p')"
    box_centre=$((X - left + (W + left + right) / 2)),$((Y - top + (H + top + bottom) / 2))
    eval "$(xdotool getwindowgeometry --shell "$main")"
    main_centre=$((X + WIDTH / 2)),$((Y + HEIGHT / 2))
    local dx=$((${box_centre%,*} - ${main_centre%,*})) dy=$((${box_centre#*,} - ${main_centre#*,}))
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]
}

# Clicks the main window where window $1 leaves it uncovered.
click_main_beside() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    local ox=$X ow=$WIDTH px
    eval "$(xdotool getwindowgeometry --shell "$main")"
    for px in $((X + 5)) $((X + WIDTH - 30)); do
        if [ "$px" -lt "$ox" ] || [ "$px" -ge $((ox + ow)) ]; then
            xdotool mousemove "$px" $((Y + HEIGHT - 10)) click 1
            return 0
        fi
    done
    fail "the window at $ox covers the main window's sides"
}

# The About window under a window manager: $1 (a check of its window) holds,
# it stays above the main window when that is clicked, and it shows again
# where the user moved it, after the main window has moved too.
about_keeps_above_and_its_place() {
    click 260 116
    wait_for 20 window_named '^About$' || fail "the About window did not appear under openbox"
    about=$(find_window '^About$')
    "$1" "$about" || fail "the About window fails: $1"
    above_main "$about" || fail "the About window opened below the main window"
    click_main_beside "$about"
    sleep 0.5
    above_main "$about" || fail "a click on the main window put it above the About window"
    # As a taskbar raises a window.
    xdotool windowraise "$main"
    sleep 0.5
    above_main "$about" || fail "a raise of the main window put it above the About window"
    # The window manager hands the activation back to About after the
    # main window's raise; a drag begun before that would be cut short.
    about_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$about" ]; }
    wait_for 5 about_active || true
    sleep 0.3
    local before left_at
    before=$(place_of "$about")
    drag "$about" 100 10 40 30
    wait_for 10 moved_to "$about" "$((${before%,*} + 40)),$((${before#*,} + 30))" ||
        fail "a drag of (40,30) moved the About window from $before to $(place_of "$about")"
    left_at=$(place_of "$about")
    import -window root -depth 8 "$work/../${session_name:-session}-openbox-about.png" 2>/dev/null || true
    press_in "$about" Return
    wait_for 10 about_gone || fail "Enter did not close the About window under openbox"
    drag "$main" 100 10 60 40
    click 260 116
    wait_for 20 window_named '^About$' || fail "the About window did not appear again"
    wait_for 5 moved_to "$about" "$left_at" ||
        fail "the About window came back at $(place_of "$about"), not where it was left at $left_at"
    press_in "$about" Return
    wait_for 10 about_gone || fail "Enter did not close the About window"
}

# ---- Finding windows by their pixels (Wayland tells a program nothing of
# where its windows are) --------------------------------------------------------

# The colour of most of window $1's pixels, as r,g,b: its face. Taken from
# the window itself: a compositing manager (KWin) may leave the root
# window's picture without it.
face_of() {
    import -window "$1" -depth 8 "$work/face.png"
    convert "$work/face.png" -depth 8 rgb:- | python3 -c '
import collections, sys
data = sys.stdin.buffer.read()
print("%d,%d,%d" % tuple(collections.Counter(data[i:i + 3] for i in range(0, len(data), 3)).most_common(1)[0][0]))'
}

shot() { import -window root -depth 8 "$work/shot.png" && convert "$work/shot.png" "$work/shot.rgb"; }
# The first pixel of a colour ("r,g,b") in the last shot, row by row, as "x,y".
first_of() {
    python3 - "$work/shot.rgb" "$1" 1024 <<'PYTHON'
import sys
pixels = open(sys.argv[1], "rb").read()
colour = bytes(int(c) for c in sys.argv[2].split(","))
width = int(sys.argv[3])
at = pixels.find(colour)
while at >= 0 and at % 3:
    at = pixels.find(colour, at + 1)
if at >= 0:
    print("%d,%d" % (at // 3 % width, at // 3 // width))
PYTHON
}

# ---- The modal About window keeps the keyboard on Wayland ---------------------
# Starts the program on the nested compositor at socket $1: F1 shows About
# and Return closes it; then F1 again, a click on the main window's empty
# client area (clear of About wherever the compositor put it), and Return
# still closes About. A lost Return is a fault (the session's fault), and
# About is then closed by its OK button. The program is ended at the end.
# Wayland tells a program nothing of where its windows are: the main window
# is found on the screen by the left end of its active title bar, the About
# window by its link's blue.
about_keeps_keyboard_on_wayland() {
    WAYLAND_DISPLAY=$1 QT_QPA_PLATFORM=wayland "$program" >"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=($program_pid)
    main_bar() { shot && bar=$(first_of 230,58,69) && [ -n "$bar" ]; }
    about_shown() { shot && link=$(first_of 0,0,255) && [ -n "$link" ]; }
    about_gone() { shot && [ -z "$(first_of 0,0,255)" ]; }
    # The keys go to the nested compositor's window, the one under the pointer.
    xdotool mousemove 400 300
    wait_for 30 main_bar || { cat "$work/program.log"; fail "the main window did not appear on Wayland"; }
    local x=${bar%,*} y=${bar#*,}

    xdotool key F1
    wait_for 20 about_shown || fail "F1 did not show the About window on Wayland"
    xdotool key Return
    wait_for 10 about_gone || fail "Return did not close the About window on Wayland"
    wait_for 10 main_bar || fail "the main window is not active again after About"
    xdotool key F1
    wait_for 20 about_shown || fail "F1 did not show the About window again"
    # Below the field labels, at the window's left edge.
    xdotool mousemove $((x + 12)) $((y + 19 + 100)) click 1
    sleep 1
    xdotool key Return
    if ! wait_for 5 about_gone; then
        fault "on Wayland, after a click on the main window, Return did not close the About window"
        # Its OK button, below the link.
        xdotool mousemove $((${link%,*} + 99)) $((${link#*,} + 46)) click 1
        wait_for 10 about_gone || fail "a click on OK did not close the About window"
    fi
    stop_program
}
