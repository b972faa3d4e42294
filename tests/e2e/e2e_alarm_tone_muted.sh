#!/usr/bin/env bash
# An on time whose playlist has nothing that plays sounds the built-in alarm
# tone, and a desktop muted at 0 % is unmuted and raised for it, so the tone is
# heard through the speakers; quitting puts the speakers back as they were.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/pulse.sh"
e2e_setup "$1" "$2"
pulse_start
pactl set-sink-volume speakers 0%
pactl set-sink-mute speakers 1

printf '%s\n' "$WORK/gone.mp3" > "$WORK/list.m3u" # the only entry is missing
[ "$(date +%S)" -lt 50 ] || sleep $((61 - $(date +%S | sed 's/^0//')))
printf 'E %s 00:00 00\r\n' "$(date +%H:%M)" > "$WORK/prog/autolist.txt"
printf '[config]\nAuto=1\nAlarmFade=0\n' > "$XDG_CONFIG_HOME/tonvikprodx.ini"

e2e_start "$WORK/list.m3u"
wait_stream
wait_for no sink_mute || fail "the speakers stayed muted"
wait_for "50.0 50.0" sink_volume || fail "the speakers were not raised to 50 %"
wait_heard 'l > 0.003 && r > 0.003' || fail "the alarm tone was not heard: $HEARD_L $HEARD_R"
echo "heard the tone at RMS $HEARD_L / $HEARD_R"
[ -f "$WORK/home/.cache/tonvikprodx/alarm-tone.wav" ] || fail "no tone in the user's cache"

e2e_close
[ "$(sink_mute)" = "yes" ] || fail "quitting left the speakers unmuted"
[ "$(sink_volume)" = "0.0 0.0" ] || fail "quitting left the speakers at $(sink_volume)"
echo "e2e alarm tone muted: ok"
