#!/usr/bin/env bash
# The player's volume, balance and mute are its own stream's on a real sound
# server: the speakers' (sink's) volume and mute are never touched, changes in
# the desktop's mixer show on the knob, and the level and mute survive a restart.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/pulse.sh"
e2e_setup "$1" "$2"
pulse_start
e2e_tone_list 44100 120 tone.wav
key() { xdotool key --window "$WIN" "$1"; sleep 0.3; }
focus() { e2e_click 300 120; xdotool windowfocus --sync "$WIN" 2> /dev/null || true; }

pactl set-sink-volume speakers 60%
pactl set-sink-mute speakers 0

# First start: the player's stream at full scale, the speakers as they were.
e2e_start "$WORK/list.m3u"
focus
key x
wait_stream
wait_for "100.0 100.0" stream_volume || fail "a first start plays at full scale"
# The desktop's mixer lists the stream by the shown title, with the player's icon, as music.
stream_prop() { pactl list sink-inputs | sed -n "s/^[ \t]*$1 = \"\(.*\)\"\$/\1/p" | head -n 1; }
wait_for "tone" stream_prop media.name || fail "the stream's name"
[ "$(stream_prop media.role)" = "music" ] || fail "the stream's role is '$(stream_prop media.role)'"
[ "$(stream_prop application.icon_name)" = "io.github.tonvikpro.TonvikPro" ] \
  || fail "the stream's icon is '$(stream_prop application.icon_name)'"
[ "$(sink_volume)" = "60.0 60.0" ] || fail "starting moved the speakers to $(sink_volume)"

# Four steps down: the stream goes to 80 %, the speakers stay at 60 %.
e2e_shot before_steps
for i in 1 2 3 4; do key minus; done
wait_for "80.0 80.0" stream_volume || fail "four steps down"
[ "$(sink_volume)" = "60.0 60.0" ] || fail "the volume keys moved the speakers to $(sink_volume)"

# Balance hard left: the right channel of the player's sound falls silent,
# the speakers' channels stay level.
e2e_origin
xdotool mousemove $((OX + 437)) $((OY + 198)) mousedown 1
for x in 425 410 395 380 370; do xdotool mousemove $((OX + x)) $((OY + 198)); sleep 0.05; done
xdotool mouseup 1
wait_heard "l > 0.05 && r < l / 50" \
  || fail "balance left should silence the right channel: heard left $HEARD_L, right $HEARD_R"
[ "$(sink_volume)" = "60.0 60.0" ] || fail "the balance moved the speakers to $(sink_volume)"
[ "$(stream_volume)" = "80.0 80.0" ] || fail "the stream carries the louder channel's level"
xdotool mousemove $((OX + 380)) $((OY + 198)) click --repeat 2 1 # double-click centres
wait_heard "r > l * 0.9 && l > r * 0.9 && l > 0.05" \
  || fail "the centred balance should sound both channels alike: left $HEARD_L, right $HEARD_R"

# A change in the desktop's mixer shows on the knob within a second.
e2e_shot before_mixer
pactl set-sink-input-volume "$(stream_id)" 35%
sleep 1
e2e_shot after_mixer
[ "$(e2e_diff before_mixer after_mixer 500 168 46 14)" -gt 0 ] || fail "label 18 did not follow the mixer"
[ "$(e2e_diff before_mixer after_mixer 380 167 115 25)" -gt 0 ] || fail "the knob and level bar did not follow the mixer"
[ "$(sink_volume)" = "60.0 60.0" ] || fail "following the mixer moved the speakers"

# Mute, then quit: the speakers are as they were before the start.
key m
wait_for "yes" stream_mute || fail "M should mute the player's stream"
[ "$(sink_mute)" = "no" ] || fail "M muted the speakers"
e2e_close
[ "$(sink_volume)" = "60.0 60.0" ] || fail "quitting left the speakers at $(sink_volume)"
[ "$(sink_mute)" = "no" ] || fail "quitting left the speakers muted"
[ "$(e2e_setting Mute)" = "1" ] || fail "Mute not kept"
[ "$(e2e_setting MuteVolume)" = "35" ] || fail "the level before muting should be 35, is $(e2e_setting MuteVolume)"

# The next start is muted, with its light lit; unmuting gives back 35 %.
e2e_start "$WORK/list.m3u"
focus
key x
wait_stream
wait_for "yes" stream_mute || fail "a player quit muted starts muted"
e2e_shot restarted_muted
key m
wait_for "35.0 35.0" stream_volume || fail "unmuting should give back 35 %"
wait_for "no" stream_mute || fail "unmuting should unmute the stream"
e2e_shot restarted_unmuted
[ "$(e2e_diff restarted_muted restarted_unmuted 363 235 22 7)" -gt 0 ] || fail "the mute light did not go out"
e2e_close
[ "$(sink_volume)" = "60.0 60.0" ] && [ "$(sink_mute)" = "no" ] || fail "the speakers changed"
echo "e2e sound own stream: ok"
