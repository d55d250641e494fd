#!/usr/bin/env bash
# What each Load keeps: the program on a display of its own (Xvfb), loading a
# save state through the file dialog again and again as a user would (the
# path pasted into the name box, Enter), and the growth of its resident set
# over the openings after the first ten.
# Usage: bench/dialog-openings.sh PROGRAM [OPENINGS]   (default 100)
set -euo pipefail
program=$1
openings=${2:-100}
work=$(mktemp -d)
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
pids+=($!)
read -r -t 10 number <&"$displayfd"
export DISPLAY=:$number QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work HOME=$work
state=$work/game.st0
head -c 30000 /dev/zero >"$state"
(printf %s "$state" | xclip -selection clipboard -loops 0 &)

"$program" >/dev/null 2>&1 &
program_pid=$!
pids+=($program_pid)
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true; }
for _ in $(seq 100); do main=$(visible '^Quorvel Zaradu$'); [ -n "$main" ] && break; sleep 0.1; done
eval "$(xdotool getwindowgeometry --shell "$main")"
load() {
    local dialog=
    xdotool mousemove $((X + 3 + 260)) $((Y + 22 + 52)) click 1
    for _ in $(seq 100); do dialog=$(visible '^Please select'); [ -n "$dialog" ] && break; sleep 0.02; done
    xdotool windowfocus --sync "$dialog" key ctrl+a ctrl+v Return
    for _ in $(seq 100); do [ -z "$(visible '^Please select')" ] && break; sleep 0.02; done
}
resident() { sed -n 's/^VmRSS:\s*\([0-9]*\).*/\1/p' "/proc/$program_pid/status"; }
for _ in $(seq 10); do load; done
before=$(resident)
for _ in $(seq "$openings"); do load; done
after=$(resident)
echo "$openings openings: resident set $before KiB -> $after KiB, $((after - before)) KiB"
