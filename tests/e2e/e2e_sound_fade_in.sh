#!/usr/bin/env bash
# An on time of the weekly list fades the player's own stream in from near
# silence to the knob's level over 30 s, as heard through the speakers, whose
# own volume stays where the desktop has it.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/pulse.sh"
e2e_setup "$1" "$2"
pulse_start
e2e_tone_list 44100 120 tone.wav
pactl set-sink-volume speakers 50%

# An entry for every day at this minute, with time left in it for the start.
[ "$(date +%S)" -lt 50 ] || sleep $((61 - $(date +%S | sed 's/^0//')))
printf 'E %s 00:00 00\r\n' "$(date +%H:%M)" > "$WORK/prog/autolist.txt"
printf '[config]\nAuto=1\n' > "$XDG_CONFIG_HOME/tonvikprodx.ini"

start=$(date +%s.%N)
e2e_start "$WORK/list.m3u"
wait_stream
# Heard = stream x speakers; the ramp is linear in the mixer's scale.
samples=""
for at in 2 9 16; do
  while awk -v s="$start" -v a="$at" -v n="$(date +%s.%N)" 'BEGIN { exit !(n - s < a) }'; do sleep 0.1; done
  read -r left right <<< "$(stream_volume)"
  now=$(date +%s.%N)
  [ "$left" = "$right" ] || fail "the fade moved one channel only: $left / $right"
  [ "$(sink_volume)" = "50.0 50.0" ] || fail "the fade moved the speakers to $(sink_volume)"
  heard=$(awk -v v="$left" 'BEGIN { printf "%.1f", v * 50 / 100 }')
  samples="$samples $(awk -v s="$start" -v n="$now" 'BEGIN { printf "%.1f", n - s }'):$left:$heard"
done
echo "time:stream%:heard% $samples"
# From near silence, rising, at the pace of a 30 s ramp to 100 %.
awk -v list="$samples" 'BEGIN {
  n = split(list, s, " "); prev = -1
  for (i = 1; i <= n; i++) {
    split(s[i], f, ":"); t = f[1]; v = f[2]
    if (v <= prev) { print "the level did not rise: " list; exit 1 }
    if (v < t / 30 * 100 - 12 || v > t / 30 * 100 + 4) { print "off the 30 s ramp at " t " s: " v "%"; exit 1 }
    prev = v
  }
  split(s[1], f, ":"); if (f[2] > 10) { print "the fade did not start near silence: " f[2] "%"; exit 1 }
}' || fail "fade-in"
e2e_close
[ "$(e2e_setting Volume)" = "65535" ] || fail "quitting mid-fade must keep the knob's level, not the faded one"
[ "$(sink_volume)" = "50.0 50.0" ] || fail "the speakers changed"
echo "e2e sound fade in: ok"
