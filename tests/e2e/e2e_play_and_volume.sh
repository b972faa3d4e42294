#!/usr/bin/env bash
# The default skin under Xvfb: play by clicking the play button, watch the time
# display move, drag the volume knob, close with the close button.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_setup "$1" "$2"
e2e_tone_list 22050 30 tone.wav
e2e_start "$WORK/list.m3u"

e2e_click 112 184              # play
sleep 1.2
e2e_shot t1
# The play-time display; on a busy machine the sound may take a moment to start.
e2e_changes t1 22 74 90 32 || { echo "the time display did not change while playing"; exit 1; }

e2e_origin
e2e_shot v1
xdotool mousemove $((OX + 489)) $((OY + 174)) mousedown 1
for x in 480 470 460 450 440 430; do xdotool mousemove $((OX + x)) $((OY + 174)); sleep 0.05; done
xdotool mouseup 1
sleep 0.3
e2e_shot v2
label=$(e2e_diff v1 v2 500 168 46 14)  # the volume percentage
[ "$label" -gt 0 ] || { echo "label 18 did not change after the volume drag"; exit 1; }

e2e_click 543 20               # close
e2e_wait_exit
[ "$(e2e_setting LastTrack)" = "1" ] || { echo "LastTrack not written"; exit 1; }
[ -f "$WORK/prog/playlist.m3u" ] || { echo "playlist.m3u not written"; exit 1; }
grep -q 'tone.wav' "$WORK/prog/playlist.m3u" || { echo "playlist.m3u lacks the entry"; exit 1; }
echo "e2e play and volume: ok"
