#!/usr/bin/env bash
# Under a window manager: the full-screen playlist selector stays in front of
# the main window after its folder question closes (chosen or cancelled), and
# has the keyboard again, so Esc still closes it; then the player has it.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_setup "$1" "$2"
e2e_wm
mkdir -p "$WORK/lists"
printf 'a.mp3\n' > "$WORK/lists/one.m3u"
e2e_start

wait_window() { # name
  local i w
  for i in $(seq 1 50); do
    w=$(xdotool search --onlyvisible --name "^$1\$" 2> /dev/null | head -n 1 || true)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  echo "the window \"$1\" did not appear" >&2
  cat "$WORK/player.log" >&2
  exit 1
}

# Which of the two windows the window manager stacks higher.
upper() { # win1 win2
  local order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  local w
  for w in $order; do
    [ "$((w))" = "$1" ] && top=$1
    [ "$((w))" = "$2" ] && top=$2
  done
  echo "$top"
}

xdotool key --window "$WIN" g
SEL=$(wait_window "Tonvik Visual Playlist Selector")
sleep 0.5
for answer in cancel choose; do
  xdotool key --window "$SEL" alt+s
  wait_window "Select directory containing media files:" > /dev/null
  sleep 0.5 # the question has the keyboard
  if [ "$answer" = cancel ]; then
    xdotool key Escape
  else
    xdotool type "$WORK/lists"
    xdotool key Return
  fi
  sleep 1
  [ "$(upper "$WIN" "$SEL")" = "$SEL" ] || { echo "$answer: the main window came up over the selector"; exit 1; }
  [ "$(xdotool getactivewindow)" = "$SEL" ] || { echo "$answer: the selector lost the keyboard"; exit 1; }
done
xdotool key Escape
for i in $(seq 1 30); do
  xdotool search --onlyvisible --name "^Tonvik Visual Playlist Selector\$" > /dev/null 2>&1 || break
  sleep 0.1
done
! xdotool search --onlyvisible --name "^Tonvik Visual Playlist Selector\$" > /dev/null 2>&1 || { echo "Esc did not close the selector"; exit 1; }
sleep 0.5
[ "$(xdotool getactivewindow)" = "$WIN" ] || { echo "the keyboard did not come back to the player"; exit 1; }
echo "e2e selector in front: ok"
