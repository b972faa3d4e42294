#!/usr/bin/env bash
# Under a window manager: N opens the Now Playing window beside the player
# without taking the keyboard from it, so N again closes it and the other keys
# go on working.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_setup "$1" "$2"
e2e_wm
e2e_start
e2e_click 300 120 # the player has the keyboard (a bare spot of the face)

shown() { [ -n "$(xdotool search --onlyvisible --name "^Now Playing$" 2> /dev/null | head -n 1)" ]; }
hidden() { ! shown; }
wait_for() { # command...: up to 5 s
  local _
  for _ in $(seq 1 50); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
fail() { echo "$*"; e2e_shot failed; cat "$WORK/player.log"; exit 1; }

xdotool key n
wait_for shown || fail "N did not open the Now Playing window"
sleep 0.3
[ "$(xdotool getwindowfocus)" = "$WIN" ] || fail "the Now Playing window took the keyboard from the player"
xdotool key n
wait_for hidden || fail "N again did not close the Now Playing window"
echo "e2e now playing keys: ok"
