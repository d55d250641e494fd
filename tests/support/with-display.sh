#!/usr/bin/env bash
# Runs a command on an X display of its own. Xvfb picks a free number itself
# and reports it, so that tests run side by side never share a display.
set -euo pipefail
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true' EXIT
read -r -t 10 number <&"$displayfd" || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=:$number "$@"
