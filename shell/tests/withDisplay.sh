#!/bin/sh
# Runs a command on a private X display with a window manager, so window
# size hints apply and windows can be closed the way a user would.
set -eu
tmp=$(mktemp -d)
trap 'kill "$wm" "$xvfb" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$tmp"' EXIT INT TERM
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$tmp/display")"
export DISPLAY
openbox --sm-disable >"$tmp/wm.log" 2>&1 &
wm=$!
sleep 0.5
"$@"
