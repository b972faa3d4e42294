#!/usr/bin/env bash
# Under a window manager: a first start (no saved place) opens the window centred
# on the screen, every time, and with the keyboard, so its keys work without a
# click; a saved place is kept, the top-left corner too, and a place off the
# screen comes fully back onto it.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_setup "$1" "$2"
e2e_wm
e2e_need xdpyinfo xmessage

place_after_start() { # X Y (twips; "" for none)
  rm -f "$XDG_CONFIG_HOME/tonvikprodx.ini"
  if [ -n "$1" ]; then
    printf '[config]\nX="%s"\nY="%s"\n' "$1" "$2" > "$XDG_CONFIG_HOME/tonvikprodx.ini"
  fi
  e2e_start
  sleep 0.3 # the window manager's own placement, if any, has come and gone
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  PLACE="$X,$Y"
  SIZE="$WIDTH,$HEIGHT"
  FOCUS=$(xdotool getwindowfocus)
  kill "$PLAYER_PID"
  e2e_wait_exit
}
read -r SW SH < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')

expect() { # wanted what
  [ "$PLACE" = "$1" ] || { echo "$2: the window is at $PLACE, not $1"; cat "$WORK/player.log"; exit 1; }
}

place_after_start "" ""
IFS=, read -r W H <<< "$SIZE"
CENTRE="$(((SW - W) / 2)),$(((SH - H) / 2))"
expect "$CENTRE" "first start"
[ "$FOCUS" = "$WIN" ] || { echo "the keyboard is on window $FOCUS, not on the player ($WIN)"; exit 1; }
# The window manager would place a second window elsewhere (cascaded or beside it).
xmessage -geometry 400x300+0+0 "another window" > /dev/null 2>&1 &
OTHER_PID=$!
sleep 0.5
place_after_start "" ""
kill "$OTHER_PID" 2> /dev/null || true
expect "$CENTRE" "first start beside another window"

place_after_start 0 0
expect "0,0" "saved top-left corner"
place_after_start 1500 3000
expect "100,200" "saved place"
place_after_start 99999 -600
expect "$((SW - W)),0" "saved place off the screen"
echo "e2e window place: ok"
