#!/usr/bin/env bash
# Pause, resume, a user's Next and stop of a loud sine, through a real sound
# server: each edge is a short fade, never a cut; the pause is shown at once
# and truly silences. The server applies the stream's level in lumps of a few
# ms, so a fade's steps reach about an eighth of the peak (the sine's own slope
# is a thirteenth); a cut steps by up to the whole peak.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/pulse.sh"
e2e_setup "$1" "$2"
e2e_need python3
pulse_start
e2e_mpris

sox -n -r 44100 -c 2 -b 16 "$WORK/one.wav" synth 20 sine 440 vol 0.9
# The second begins in 50 ms of silence: the monitor loses the first moments
# of a stream that starts again.
sox -n -r 44100 -c 2 -b 16 "$WORK/two.wav" synth 20 sine 440 vol 0.9 pad 0.05
printf '%s\n' one.wav two.wav > "$WORK/list.m3u"
e2e_start "$WORK/list.m3u"
mpris_wait
pulse_record_start "$WORK/rec.raw" 20
mpris_play
sleep 1
pc pause
[ "$(pc status)" = "Paused" ] || fail "the pause is not shown at once ($(pc status))"
sleep 0.6
pc play
sleep 0.8
pulse_record_stop
pulse_record_start "$WORK/next.raw" 20
pc next
sleep 0.8
pc stop
sleep 0.5
pulse_record_stop
e2e_click 543 20
e2e_wait_exit

# The pause leaves a run of silence, the Next only the second track's own
# (the track goes on in the running stream); a cut
# would leave a step. allowed is 1.25 x the peak's slope at 440 Hz: 0.0783
# of the peak.
edge_check() { # recording what -> gap: the longest silence, ms
  local at jump allowed
  read -r gap at jump allowed <<< "$(sound_check gaps "$1" --hz 440)"
  echo "edges, $2: longest silence ${gap} ms at ${at} s, step ${jump} of ${allowed}"
  awk -v j="$jump" -v a="$allowed" 'BEGIN { exit !(j <= a / 0.0783 * 0.2) }' || fail "a click at $2 ($jump, the sine's slope $allowed)"
}
edge_check "$WORK/rec.raw" "the pause and resume"
awk -v g="$gap" 'BEGIN { exit !(g >= 300) }' || fail "the pause left no silence ($gap ms)"
edge_check "$WORK/next.raw" "the Next and stop"
awk -v g="$gap" 'BEGIN { exit !(g <= 75) }' || fail "the Next left a hole of $gap ms"
echo "e2e sound edges: ok"
