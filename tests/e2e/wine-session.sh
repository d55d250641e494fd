#!/usr/bin/env bash
# The Windows program under Wine on a real X display (Xvfb), driven from
# outside as a user would: the window and its title bar, a load through the
# file dialog, the fields read through the clipboard, a save checked byte by
# byte, a bad digit and a vanished file with their error boxes, the About
# window, and Close. Wine's prefix comes from WINEPREFIX, made by the caller.
set -euo pipefail
program=$1
. "$(dirname "$0")/session-common.sh"
wine=${WINE:-/usr/lib/wine/wine64}

wineserver=${WINESERVER:-/usr/lib/wine/wineserver64}
work=$(mktemp -d)
pids=()
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    [ -n "${DISPLAY:-}" ] && import -window root -depth 8 "$work/../wine-session-failure.png" 2>/dev/null &&
        echo "screenshot: $work/../wine-session-failure.png"
    exit 1
}


start_display
export WINEDLLOVERRIDES="mscoree,mshtml="
# A Wine server still running for the prefix keeps the display it started
# with (its clipboard among others): this session starts its own.
"$wineserver" -k 2>/dev/null || true
timeout 60 "$wineserver" -w 2>/dev/null || true
# The message boxes' texts, from Wine's trace of them: Wine's boxes copy
# nothing on Ctrl+C, as Windows' do.
export WINEDEBUG=-all,trace+msgbox
fonts=$WINEPREFIX/drive_c/windows/Fonts
# Wine does not look for fonts-wine's faces by itself.
[ -f "$fonts/tahoma.ttf" ] || cp /usr/share/wine/fonts/* "$fonts/"

# Wine sees the Linux folders under drive Z:, with backslashes.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
# A folder name with a blank and a letter outside ASCII.
mkdir "$work/save states é"
make_states "$work/save states é/game.st0" "$work/expected.st0"

# Starts the program and waits for its main window ($1 says when, for the
# failure); sets program_pid and main.
start_program() {
    "$wine" "$program" >"$work/program.log" 2>"$work/trace.log" &
    program_pid=$!
    pids+=($program_pid)
    wait_for 60 window_named '^Quorvel Zaradu$' || fail "the main window did not appear$1"
    main=$(find_window '^Quorvel Zaradu$')
}

# The browser Wine starts for a link (through xdg-open): one that only notes
# the address.
mkdir "$work/bin"
printf '#!/bin/sh\necho "$*" >>"%s"\n' "$work/browser.log" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH=$work/bin:$PATH

start_program
eval "$(xdotool getwindowgeometry --shell "$main")"
main_x=$X main_y=$Y
[ "$WIDTH" = 323 ] && [ "$HEIGHT" = 157 ] || fail "main window is ${WIDTH}x${HEIGHT}, frame included"

# Without a window manager the keyboard goes where the pointer is.
point_at() { xdotool mousemove --window "$1" "$2" "$3"; }
click() { point_at "$main" $((3 + $1)) $((22 + $2)); xdotool click 1; }
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }

# The title bar: a gradient from red to the active caption's end colour.
wait_for 10 bash -c "import -window root -depth 8 '$work/shot.png' && [ \"\$(convert '$work/shot.png' -format '%[pixel:p{$((main_x + 3)),$((main_y + 4))}]' info:)\" = 'srgb(230,58,69)' ]" ||
    fail "the title bar does not begin at the gradient's visible left end: $(pixel "$work/shot.png" $((main_x + 3)) $((main_y + 4)))"
[ "$(pixel "$work/shot.png" $((main_x + 300)) $((main_y + 4)))" = 'srgb(166,202,240)' ] ||
    fail "the title bar does not end in the gradient's end colour"
cp "$work/shot.png" "$work/../wine-session-main.png" 2>/dev/null || true


dialog_title='^Please select a NESticle save state$'
load() {
    click 260 52
    wait_for 20 window_named "$dialog_title" || fail "the file dialog did not appear"
    local dialog
    dialog=$(find_window "$dialog_title")
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    # The name box, near the dialog's bottom; it has the focus.
    point_at "$dialog" $((WIDTH / 2)) $((HEIGHT - 56))
    # Pasted, not typed: xdotool's typing loses letters outside ASCII on
    # their way into Wine, and the path has one.
    windows_path "$1" | xclip -selection clipboard
    xdotool key ctrl+a ctrl+v
    xdotool key Return
    dialog_gone() { ! window_named "$dialog_title"; }
    wait_for 20 dialog_gone || fail "the file dialog did not close"
}

load "$state"
edit_and_save

# Waits for the error box, checks the text Wine traced for it, and closes it with Enter.
error_box_says() {
    wait_for 20 error_box || fail "no error box appeared for: $1"
    local box
    box=$(error_box_window)
    # The trace writes the text as a C string between quotes: a backslash
    # doubled, a character outside ASCII as a backslash and four hex digits.
    local traced
    traced=$(printf '%s' "$1" | perl -CS -pe 's/\\/\\\\/g; s/([^\x00-\x7f])/sprintf("\\%04x", ord($1))/ge')
    grep -qF "L\"$traced\"" "$work/trace.log" ||
        { grep msgbox "$work/trace.log" | tail -n 3; fail "the error box does not say: $1"; }
    point_at "$box" 20 20
    xdotool key Return
    box_gone() { ! error_box; }
    wait_for 10 box_gone || fail "the error box did not close"
}

# A bad digit: the box names it, and nothing is written.
type_into_field 60 40 4x || fail "could not type 4x into the coins field"
click 260 20
error_box_says "'x' is not a valid integer value."
cmp -s "$state" "$expected" || fail "a bad digit changed the file"

# A file that vanished after its load.
gone="$work/save states é/gone.st1"
cp "$expected" "$gone"
load "$gone"
field_text_is 60 16 7 || fail "lives field does not show 7 for the second file"
rm "$gone"
click 260 20
error_box_says "Cannot open file $(windows_path "$gone")."
[ ! -e "$gone" ] || fail "the save made the vanished file again"

# About: centred over the main window, closed by Enter.
click 260 116
wait_for 20 window_named '^About$' || fail "the About window did not appear"
about=$(find_window '^About$')
eval "$(xdotool getwindowgeometry --shell "$about")"
[ "$X,$Y" = "$((main_x + (323 - WIDTH) / 2)),$((main_y + (157 - HEIGHT) / 2))" ] ||
    fail "the About window is at $X,$Y, not centred over the main window at $main_x,$main_y"
import -window root -depth 8 "$work/../wine-session-about.png" 2>/dev/null || true
# A click on the link opens the browser once and leaves the focus on OK, so
# that Enter then closes the window rather than opening the link again.
point_at "$about" $((3 + 8 + 30)) $((22 + 160 + 5))
xdotool click 1
opened_once() { [ -f "$work/browser.log" ] && [ "$(wc -l <"$work/browser.log")" = 1 ]; }
wait_for 20 opened_once || fail "a click on the link did not open the browser once"
xdotool key Return
about_gone() { ! window_named '^About$'; }
wait_for 10 about_gone || fail "Enter did not close the About window after a click on the link"
sleep 1
opened_once || fail "the browser was opened $(wc -l <"$work/browser.log") times, not once"

# Close ends the program, with exit code 0.
click 260 84
wait_for 20 ended || fail "Close did not end the program"
wait "$program_pid" || fail "the program ended with $?"

# Once more with the keyboard alone: Ctrl+O, the path, Enter (the lives field
# takes the focus as the window comes back), Tab to the coins, a digit,
# Ctrl+S, F1 and Enter for the About window, Alt+F4. The pointer only shows
# each window where the keys go, as there is no window manager to.
cp "$expected" "$state"
start_program " again"
point_at "$main" 150 100
xdotool key ctrl+o
wait_for 20 window_named "$dialog_title" || fail "Ctrl+O did not open the file dialog"
dialog=$(find_window "$dialog_title")
eval "$(xdotool getwindowgeometry --shell "$dialog")"
point_at "$dialog" $((WIDTH / 2)) $((HEIGHT - 56))
windows_path "$state" | xclip -selection clipboard
xdotool key ctrl+a ctrl+v Return
wait_for 20 dialog_gone || fail "Enter did not confirm the file dialog"
point_at "$main" 150 100
# A field with the focus is white: the keys go on once it is.
field_is_lit() {
    import -window root -depth 8 "$work/shot.png" &&
        [ "$(pixel "$work/shot.png" $((main_x + 3 + 41)) $((main_y + 22 + $1 + 1)))" = 'srgb(255,255,255)' ]
}
wait_for 20 field_is_lit 8 || fail "the lives field did not take the focus"
xdotool key Tab
wait_for 20 field_is_lit 32 || fail "Tab did not move to the coins field"
xdotool type 8
xdotool key ctrl+s
wait_for 10 coins_saved_as 0808 || fail "Tab, 8 and Ctrl+S did not save 08 coins"
# The pointer over the About button lights it; F1 shows the About window
# over it, and once that is gone and the pointer too, the button is idle.
point_at "$main" $((3 + 260)) $((22 + 116))
xdotool key F1
wait_for 20 window_named '^About$' || fail "F1 did not show the About window"
point_at "$(find_window '^About$')" 100 200
xdotool key Return
wait_for 10 about_gone || fail "Enter did not close the About window"
point_at "$main" $((3 + 260)) $((22 + 116))
sleep 0.3
point_at "$main" 150 100
wait_for 10 about_button_idle || fail "the About button stays lit after the About window and the pointer have gone"
xdotool key alt+F4
wait_for 20 ended || fail "Alt+F4 did not end the program"
wait "$program_pid" || fail "the program ended with $?"
# Then under a window manager (openbox), which stacks and moves the windows.
if command -v openbox >/dev/null; then
    start_openbox
    session_name=wine-session
    cp "$expected" "$state"
    start_program " under openbox"
    # Owned by the main window: Wine tells the window manager so (owned).
    start=$(place_of "$main")
    drag "$main" 100 10 -100 -50
    wait_for 10 moved_to "$main" "$((${start%,*} - 100)),$((${start#*,} - 50))" ||
        fail "a drag of (-100,-50) moved the main window from $start to $(place_of "$main")"
    eval "$(xdotool getwindowgeometry --shell "$main")"
    main_x=$X main_y=$Y

    # The error box: owned, above the main window when it is clicked, and
    # the main window active again once it closes.
    load "$state"
    type_into_field 60 40 4x || fail "could not type 4x into the coins field under openbox"
    click 260 20
    wait_for 20 error_box || fail "no error box appeared under openbox"
    box=$(error_box_window)
    owned "$box" || fail "the error box is not owned by the main window"
    click_main_beside "$box"
    sleep 0.5
    above_main "$box" || fail "a click on the main window put it above the error box"
    press_in "$box" Return
    box_gone() { ! error_box; }
    wait_for 10 box_gone || fail "the error box did not close under openbox"
    wait_for 10 main_active || fail "the main window is not active again after the error box"

    # About: owned, above the main window, and shown again where it was left.
    about_keeps_above_and_its_place owned
    press_in "$main" alt+F4
    wait_for 20 ended || fail "Alt+F4 did not end the program under openbox"
    wait "$program_pid" || fail "the program ended with $?"

    # At 144 and 192 dots per inch the windows scale, every size by DPI / 96.
    # The setting is read as a program starts: the server is let end first.
    # Tried again, as a client may meet a server that is just ending.
    write_dpi() {
        timeout 30 "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >"$work/reg.log" 2>&1 &&
            timeout 30 "$wineserver" -w
    }
    set_dpi() { wait_for 60 write_dpi "$1" || { cat "$work/reg.log"; fail "could not set $1 dots per inch in the prefix"; }; }
    trap 'write_dpi 96 || true; cleanup' EXIT
    for dpi in 144 192; do
        set_dpi "$dpi"
        start_program " at $dpi dots per inch"
        px() { echo $((($1 * dpi + 48) / 96)); }
        eval "$(xdotool getwindowgeometry --shell "$main")"
        [ "$WIDTH,$HEIGHT" = "$(px 323),$(px 157)" ] ||
            fail "at $dpi dots per inch the main window is ${WIDTH}x${HEIGHT}, not $(px 323)x$(px 157)"
        main_x=$X main_y=$Y
        press_in "$main" F1
        wait_for 20 window_named '^About$' || fail "F1 did not show the About window at $dpi dots per inch"
        about=$(find_window '^About$')
        eval "$(xdotool getwindowgeometry --shell "$about")"
        [ "$WIDTH,$HEIGHT" = "$(px 211),$(px 256)" ] ||
            fail "at $dpi dots per inch the About window is ${WIDTH}x${HEIGHT}, not $(px 211)x$(px 256)"
        # Centred over the main window by its scaled size, within a pixel.
        dx=$((X - (main_x + ($(px 323) - WIDTH) / 2))) dy=$((Y - (main_y + ($(px 157) - HEIGHT) / 2)))
        [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ] ||
            fail "at $dpi dots per inch the About window is at $X,$Y, $dx,$dy from centred over the main window at $main_x,$main_y"
        import -window root -depth 8 "$work/../wine-session-$dpi.png" 2>/dev/null || true
        press_in "$about" Return
        wait_for 10 about_gone || fail "Enter did not close the About window at $dpi dots per inch"
        press_in "$main" alt+F4
        wait_for 20 ended || fail "Alt+F4 did not end the program at $dpi dots per inch"
        wait "$program_pid" || fail "the program ended with $?"
    done
    set_dpi 96
fi
echo "wine session passed"
