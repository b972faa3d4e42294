#!/usr/bin/env bash
# A click on the position bar's track seeks there; the bare face beside it
# still drags the window.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_setup "$1" "$2"
e2e_tone_list 22050 30 tone.wav
e2e_start "$WORK/list.m3u"

e2e_click 112 184              # play
sleep 0.5
e2e_shot before
e2e_origin
X0=$OX Y0=$OY
e2e_click 400 152              # the position track, about 70 % along
sleep 1.5                      # the monitor runs again: without a seek the knob would go back
e2e_shot after
e2e_origin
[ "$OX,$OY" = "$X0,$Y0" ] || { echo "the click on the track moved the window"; exit 1; }
[ "$(e2e_diff before after 385 145 60 14)" -gt 0 ] || { echo "the knob is not where the track was clicked"; exit 1; }
[ "$(e2e_diff before after 14 145 40 14)" -gt 0 ] || { echo "the knob stayed at the start"; exit 1; }

xdotool mousemove $((OX + 100)) $((OY + 163)) mousedown 1
for d in 10 20 30 40; do xdotool mousemove $((OX + 100 + d)) $((OY + 163 + d)); sleep 0.05; done
xdotool mouseup 1
sleep 0.3
e2e_origin
[ "$OX,$OY" = "$((X0 + 40)),$((Y0 + 40))" ] || { echo "the bare face did not drag the window: $OX,$OY from $X0,$Y0"; exit 1; }
kill -TERM "$PLAYER_PID"
e2e_wait_exit
echo "e2e click to seek: ok"
