#!/usr/bin/env bash
# Asked for fewer device pixels than pixels (QT_SCALE_FACTOR 0.5 or 0.75),
# the program draws its main window whole, as at a scale of 1, and says so
# in one line; at 1.5 it draws at 1.5 and says nothing.
set -u
program=$1
work=$(mktemp -d)
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done; rm -rf "$work"' EXIT
fail=0

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
read -r -t 10 number <&"$displayfd" || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$number"

# The main window's pixels at scale $1, into $work/$1.rgb, and what the
# program said, into $work/$1.err.
capture() {
    env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$1" XDG_RUNTIME_DIR="$work" \
        "$program" >/dev/null 2>"$work/$1.err" </dev/null &
    local pid=$! window=
    for _ in $(seq 100); do
        window=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Quorvel Zaradu$' 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        echo "scale $1: no main window: $(cat "$work/$1.err")"
        fail=1
    else
        sleep 1 # drawn
        import -window "$window" -depth 8 "$work/$1.png"
        convert "$work/$1.png" -depth 8 rgb:"$work/$1.rgb"
        echo "scale $1: $(identify -format %wx%h "$work/$1.png"); said: $(cat "$work/$1.err")"
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

capture 1
for scale in 0.5 0.75; do
    capture "$scale"
    cmp -s "$work/1.rgb" "$work/$scale.rgb" || { echo "  scale $scale: the window is not drawn as at 1"; fail=1; }
    [ "$(wc -l <"$work/$scale.err")" -eq 1 ] && grep -q "drawn at 1" "$work/$scale.err" ||
        { echo "  scale $scale: expected one line saying so"; fail=1; }
done
capture 1.5
[ "$(identify -format %w "$work/1.5.png")" -gt "$(identify -format %w "$work/1.png")" ] ||
    { echo "  scale 1.5: not drawn larger than at 1"; fail=1; }
[ -s "$work/1.5.err" ] && { echo "  scale 1.5: said something"; fail=1; }
exit $fail
