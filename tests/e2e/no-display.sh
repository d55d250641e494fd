#!/usr/bin/env bash
# Started where no display can be reached, the program says so in one line
# on standard error and ends with status 1, for no display and for one that
# does not answer.
set -u
program=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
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
exit $fail
