#!/usr/bin/env bash
# The default skin's shortcut keys: X play, B next, V stop, M mute; the lights
# and the time display follow; the close button ends the program and writes its files.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_setup "$1" "$2"
e2e_tone_list 22050 30 a.wav b.wav
e2e_start "$WORK/list.m3u"
e2e_click 300 120              # give the window the keyboard (a bare spot of the face)
xdotool windowfocus --sync "$WIN" 2> /dev/null || true
key() { xdotool key --window "$WIN" "$1"; sleep 0.6; }

e2e_shot idle
key x
e2e_shot playing
[ "$(e2e_diff idle playing 18 58 11 11)" -gt 0 ] || { echo "X did not light the play light"; exit 1; }
sleep 1.1
e2e_shot playing2
[ "$(e2e_diff playing playing2 22 74 90 32)" -gt 0 ] || { echo "the time display did not move"; exit 1; }
key b
e2e_shot next
[ "$(e2e_diff playing next 126 84 39 22)" -gt 0 ] || { echo "B did not move to the next track"; exit 1; }
key v
e2e_shot stopped
[ "$(e2e_diff next stopped 116 58 11 11)" -gt 0 ] || { echo "V did not light the stop light"; exit 1; }
key m
e2e_shot muted
[ "$(e2e_diff stopped muted 363 235 22 7)" -gt 0 ] || { echo "M did not switch the mute lights"; exit 1; }

e2e_click 543 20
e2e_wait_exit
[ "$(e2e_setting LastTrack)" = "2" ] || { echo "LastTrack should be 2, is $(e2e_setting LastTrack)"; exit 1; }
[ "$(wc -l < "$WORK/prog/playlist.m3u")" -eq 2 ] || { echo "playlist.m3u not written whole"; exit 1; }
echo "e2e shortcut keys: ok"
