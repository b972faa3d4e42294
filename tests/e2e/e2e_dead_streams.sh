#!/usr/bin/env bash
# Streams whose host takes the connection and never answers, after a short
# track: the end of the track tries them in turn, and V (stop), B (next) and the
# close button each cut the open short at once instead of after its 10 s limit.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_setup "$1" "$2"
e2e_silent_host
e2e_tone_list 22050 1.5 tone.wav
printf 'http://127.0.0.1:%s/%s.mp3\n' "$SILENT_PORT" one "$SILENT_PORT" two "$SILENT_PORT" three >> "$WORK/list.m3u"
e2e_start "$WORK/list.m3u"
e2e_click 300 120 # give the window the keyboard (a bare spot of the face)
xdotool windowfocus --sync "$WIN" 2> /dev/null || true
key() { xdotool key --window "$WIN" "$1"; sleep 0.6; }

# e2e_changes waits up to 4 s, well inside the open's 10 s.
e2e_shot idle
key x
e2e_shot playing
e2e_changes idle 126 84 39 22 || { echo "the end of the track did not move on to the dead streams"; exit 1; }
e2e_shot opening
key v
e2e_changes opening 116 58 11 11 || { echo "V did not stop the open of a dead stream"; exit 1; }
e2e_shot stopped
key b
e2e_changes stopped 126 84 39 22 || { echo "B did not reach the next entry"; exit 1; }
e2e_shot next
key b # cuts that open short too
e2e_changes next 126 84 39 22 || { echo "B during the open did not move on"; exit 1; }
e2e_click 543 20 # close, with a stream still opening
e2e_wait_exit
[ "$(e2e_setting LastTrack)" = "4" ] || { echo "LastTrack should be 4, is $(e2e_setting LastTrack)"; exit 1; }
[ "$(wc -l < "$WORK/prog/playlist.m3u")" -eq 4 ] || { echo "playlist.m3u not written whole"; exit 1; }
echo "e2e dead streams: ok"
