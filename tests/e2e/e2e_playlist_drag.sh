#!/usr/bin/env bash
# Entries dragged with the mouse in the real window land where they are let go,
# and the saved playlist keeps the new order.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_setup "$1" "$2"
e2e_tone_list 22050 5 one.wav two.wav three.wav
e2e_start "$WORK/list.m3u"
fail() { echo "$*"; cat "$WORK/player.log"; exit 1; }
e2e_click 300 120
xdotool key --window "$WIN" e # the playlist
sleep 0.5
e2e_origin
row() { echo $((OY + 278 + 7 + 15 * $1)); } # about the middle of an entry of the list
xdotool mousemove $((OX + 220)) "$(row 0)" mousedown 1
for y in 4 8 12 16 20 24 28 32; do xdotool mousemove $((OX + 220)) $(($(row 0) + y)); sleep 0.05; done
xdotool mousemove $((OX + 220)) "$(row 2)"
sleep 0.2
xdotool mouseup 1
sleep 0.3
e2e_click 543 20 # close: the playlist is saved
e2e_wait_exit
order=$(grep -v '^#' "$WORK/prog/playlist.m3u" | sed 's#.*/##' | tr -d '\r' | tr '\n' ' ')
[ "$order" = "two.wav three.wav one.wav " ] || fail "the order after the drag: $order"
echo "e2e playlist drag: ok"
