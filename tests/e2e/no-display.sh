#!/usr/bin/env bash
# Started where no display can be reached, the program says so in one line
# on standard error and ends with status 1, for no display and for one that
# does not answer. Started where a display answers but Qt cannot start its
# windows (no such platform plugin), it passes on Qt's own words and names
# the package that usually mends it, and ends with status 1.
set -u
program=$1
work=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
err=$work/err
fail=0
for display in "" ":97"; do
    if [ -z "$display" ]; then
        env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>"$err" </dev/null
    else
        env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>"$err" </dev/null
    fi
    status=$?
    lines=$(wc -l <"$err")
    echo "DISPLAY='$display': status $status, $lines line(s): $(cat "$err")"
    [ "$status" -eq 1 ] || { echo "expected status 1"; fail=1; }
    [ "$lines" -eq 1 ] || { echo "expected one line on standard error"; fail=1; }
    grep -q "graphical desktop" "$err" || { echo "the line does not say what is missing"; fail=1; }
done

if command -v Xvfb >/dev/null; then
    exec {displayfd}<> <(:)
    Xvfb -displayfd "$displayfd" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    if read -r -t 10 number <&"$displayfd"; then
        env -u WAYLAND_DISPLAY DISPLAY=":$number" QT_QPA_PLATFORM=nosuch "$program" >/dev/null 2>"$err" </dev/null
        status=$?
        echo "DISPLAY=':$number' QT_QPA_PLATFORM=nosuch: status $status: $(cat "$err")"
        [ "$status" -eq 1 ] || { echo "expected status 1"; fail=1; }
        grep -qF 'Qt platform plugin "nosuch"' "$err" || { echo "Qt's own message is not passed on"; fail=1; }
        grep -q "qt6-qpa-plugins" "$err" || { echo "the package that mends it is not named"; fail=1; }
        grep -q "graphical desktop" "$err" && { echo "a reachable display is called unreachable"; fail=1; }
    else
        echo "Xvfb did not start"
        fail=1
    fi
fi
exit $fail
