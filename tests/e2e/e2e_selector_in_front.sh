#!/usr/bin/env bash
# Under a window manager: the full-screen playlist selector stays in front of
# the main window after its folder question closes (chosen or cancelled), and
# has the keyboard again, so Esc still closes it; then the player has it.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_setup "$1" "$2"
e2e_wm
e2e_need xprop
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
  local order w top=none
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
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
  [ "$(upper "$WIN" "$SEL")" = "$SEL" ] || fail "$answer: the main window came up over the selector"
  [ "$(xdotool getactivewindow)" = "$SEL" ] || fail "$answer: the selector lost the keyboard"
done
xdotool key Escape
for i in $(seq 1 30); do
  xdotool search --onlyvisible --name "^Tonvik Visual Playlist Selector\$" > /dev/null 2>&1 || break
  sleep 0.1
done
! xdotool search --onlyvisible --name "^Tonvik Visual Playlist Selector\$" > /dev/null 2>&1 || fail "Esc did not close the selector"
sleep 0.5
[ "$(xdotool getactivewindow)" = "$WIN" ] || fail "the keyboard did not come back to the player"
echo "e2e selector in front: ok"
