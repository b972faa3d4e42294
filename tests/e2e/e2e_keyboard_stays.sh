#!/usr/bin/env bash
# Under a window manager the player keeps the keyboard: N opens the Now Playing
# window beside it without taking the keyboard, so N again closes it; and when
# Track Info or the preferences close, the keyboard comes back to the player
# (the window manager would leave it nowhere, the player being a tool window).
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_setup "$1" "$2"
e2e_wm
e2e_start
e2e_click 300 120 # the player has the keyboard (a bare spot of the face)

visible() { [ -n "$(xdotool search --onlyvisible --name "$1" 2> /dev/null | head -n 1)" ]; }
gone() { ! visible "$1"; }
wait_for() { # command...: up to 5 s
  local _
  for _ in $(seq 1 50); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
fail() { echo "$*"; e2e_shot failed; cat "$WORK/player.log"; exit 1; }
has_keyboard() { [ "$(xdotool getwindowfocus)" = "$WIN" ]; }

xdotool key n
wait_for visible "^Now Playing$" || fail "N did not open the Now Playing window"
sleep 0.3
has_keyboard || fail "the Now Playing window took the keyboard from the player"
xdotool key n
wait_for gone "^Now Playing$" || fail "N again did not close the Now Playing window"

xdotool key f
wait_for visible "^Track Info$" || fail "F did not open Track Info"
sleep 0.3
xdotool key alt+F4 # the window manager closes it
wait_for gone "^Track Info$" || fail "Alt+F4 did not close Track Info"
wait_for has_keyboard || fail "the keyboard did not come back to the player after Track Info"

xdotool key p
wait_for visible "Prefs$" || fail "P did not open the preferences"
sleep 0.3
xdotool key alt+F4
wait_for gone "Prefs$" || fail "Alt+F4 did not close the preferences"
wait_for has_keyboard || fail "the keyboard did not come back to the player after the preferences"
# But a window of another program that has the keyboard keeps it.
e2e_need wmctrl
xdotool key f
wait_for visible "^Track Info$" || fail "F did not open Track Info the second time"
xmessage -geometry 300x100+0+0 "another program" > /dev/null 2>&1 &
OTHER_PID=$!
wait_for visible "^xmessage$" || fail "the other program's window did not appear"
OTHER=$(xdotool search --onlyvisible --name "^xmessage$" | head -n 1)
xdotool windowactivate --sync "$OTHER" 2> /dev/null || true
wait_for eval '[ "$(xdotool getwindowfocus)" = "$OTHER" ]' || fail "the other program did not get the keyboard"
wmctrl -i -c "$(xdotool search --name "^Track Info$" | head -n 1)"
wait_for gone "^Track Info$" || fail "the window manager did not close Track Info"
sleep 0.5
[ "$(xdotool getwindowfocus)" = "$OTHER" ] || fail "closing Track Info took the keyboard from another program"
kill "$OTHER_PID" 2> /dev/null || true
echo "e2e keyboard stays with the player: ok"
