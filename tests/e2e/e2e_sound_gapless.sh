#!/usr/bin/env bash
# An album meant to play without a break: one continuous sine cut into two
# files joins at the cut with no silence and no click, through a real sound
# server, for FLAC, WAV, Ogg Vorbis and LAME MP3, at rate 1.0 and at 1.5 (where
# the second file keeps the rate); so does a second half at another sample rate
# (48 kHz) or channel count (mono), which the sink takes without reopening; a
# file shorter than the engine reads ahead (it asks for its own next before it
# is heard) joins both ways; an entry that cannot be played between them loses
# nothing of the first or of the one after it.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/pulse.sh"
e2e_setup "$1" "$2"
e2e_need lame oggenc python3
pulse_start
e2e_mpris
SECONDS_EACH=2

# The sine, cut at a sample; each kind made from the two halves.
sox -n -r 44100 -c 2 -b 16 "$WORK/whole.wav" synth $((2 * SECONDS_EACH)) sine 440 vol 0.5
sox "$WORK/whole.wav" "$WORK/a.wav" trim 0s $((SECONDS_EACH * 44100))s
sox "$WORK/whole.wav" "$WORK/b.wav" trim $((SECONDS_EACH * 44100))s
for half in a b; do
  sox "$WORK/$half.wav" "$WORK/$half.flac"
  oggenc -Q -q 6 -o "$WORK/$half.ogg" "$WORK/$half.wav"
  lame --quiet -b 192 "$WORK/$half.wav" "$WORK/$half.mp3"
done
sox "$WORK/b.wav" -r 48000 "$WORK/b48.flac"
sox "$WORK/b.wav" "$WORK/bmono.flac" remix 1
# The first half again, its last 0.4 s a file of its own.
sox "$WORK/a.wav" "$WORK/head.wav" trim 0s $(((SECONDS_EACH * 10 - 4) * 4410))s
sox "$WORK/a.wav" "$WORK/short.wav" trim $(((SECONDS_EACH * 10 - 4) * 4410))s
printf 'not a song\n' > "$WORK/broken.ogg"
# Its headers and no sound: it is taken for an Ogg file and breaks only once
# handed to the pipeline.
head -c 6000 "$WORK/b.ogg" > "$WORK/cut.ogg"

# kind rate max-gap-ms list...: the gap and the step at the join, and how long
# sound was heard ($HEARD), for the list played through.
run_case() {
  local kind=$1 rate=$2 most=$3
  shift 3
  printf '%s\n' "$@" > "$WORK/list.m3u"
  e2e_start "$WORK/list.m3u"
  mpris_wait
  mpris_call org.freedesktop.DBus.Properties.Set org.mpris.MediaPlayer2.Player Rate "<$rate>" \
    || fail "$kind: the rate was not taken"
  # A low latency for the monitor: with the player's stream gone (a reopen),
  # the null sink would otherwise render in blocks of up to 2 s, and a new
  # stream would be heard only at the next one.
  pulse_record_start "$WORK/rec.raw" 50
  mpris_play
  local playing=$(awk -v s=$((2 * SECONDS_EACH)) -v r="$rate" -v x="${LONGER:-0}" 'BEGIN { printf "%.1f", s / r + 1.5 + x }')
  sleep "$playing"
  pulse_record_stop
  pc stop || true
  e2e_click 543 20
  e2e_wait_exit
  read -r gap at jump allowed <<< "$(sound_check gaps "$WORK/rec.raw" --hz 440)"
  # From the first sound to the last, and how much of that sounded (10 ms
  # windows with the sine in them).
  local heard sounded
  read -r heard sounded <<< "$(python3 - "$WORK/rec.raw" << 'PY'
import array, sys
d = array.array("h"); d.frombytes(open(sys.argv[1], "rb").read()); d = d[0::2]
loud = [i for i, v in enumerate(d) if abs(v) > 300]
w = 441
windows = sum(1 for k in range(0, len(d), w) if max(abs(v) for v in d[k:k + w]) > 300)
print("%.2f %.2f" % ((loud[-1] - loud[0]) / 44100.0, windows / 100.0) if loud else "0 0")
PY
)"
  echo "$kind at ${rate}x: gap ${gap} ms at ${at} s, step ${jump} of ${allowed}, ${heard} s heard, ${sounded} s of it sound"
  HEARD=$heard
  SOUNDED=$sounded
  [ "$most" = "-" ] && return 0
  awk -v g="$gap" -v m="$most" 'BEGIN { exit !(g <= m) }' || fail "$kind at ${rate}x: a gap of $gap ms at the join"
  awk -v j="$jump" -v a="$allowed" 'BEGIN { exit !(j <= a) }' || fail "$kind at ${rate}x: a click ($jump > $allowed)"
}
# As long as the uncut sine at the same rate, within what the server's start
# takes from a stream's first moments (up to 0.2 s here): the second file
# played at 1.0 would add 0.67 s at 1.5.
same_length() { # kind rate
  awk -v h="$HEARD" -v w="$WHOLE" 'BEGIN { exit !(h > w - 0.3 && h < w + 0.3) }' \
    || fail "$1 at $2x: $HEARD s of sound where the uncut sine gives $WHOLE s"
}

for rate in 1.5 1.0; do
  run_case "the uncut sine" "$rate" 1 whole.wav
  WHOLE=$HEARD
  for kind in flac wav ogg mp3; do
    most=1
    [ "$kind" = mp3 ] && most=5
    run_case "$kind" "$rate" "$most" "a.$kind" "b.$kind"
    same_length "$kind" "$rate"
  done
  # Resampled, the second half's first samples come through the resampler's
  # filter from silence: its ringing stays within the 25 % over the sine's own
  # steepest step that the check allows (about 8 % measured).
  run_case "flac, 44.1 then 48 kHz" "$rate" 5 a.flac b48.flac
  same_length "44.1 then 48 kHz" "$rate"
  run_case "flac, stereo then mono" "$rate" 1 a.flac bmono.flac
  same_length "stereo then mono" "$rate"
done
run_case "wav through a 0.4 s file" 1.0 1 head.wav short.wav b.wav
same_length "wav through a 0.4 s file" 1.0
# The sink keeps the rate it opened with through a join; after a user's Next
# a file plays at its own rate.
stream_rate() { pactl list sink-inputs | awk '/Sample Specification:/ { print $NF; exit }'; }
printf '%s\n' a.flac b48.flac b48.flac > "$WORK/list.m3u"
e2e_start "$WORK/list.m3u"
mpris_wait
mpris_play
for i in $(seq 1 100); do
  pc metadata xesam:url | grep -q '/b48\.flac$' && break
  sleep 0.1
done
pc metadata xesam:url | grep -q '/b48\.flac$' || fail "the join to the 48 kHz file was not heard"
[ "$(stream_rate)" = 44100Hz ] || fail "after the join to 48 kHz the stream is at $(stream_rate)"
pc next
wait_for 48000Hz stream_rate || fail "a 48 kHz file opened after a join plays at $(stream_rate)"
pc stop || true
e2e_close

# An entry that is plainly no sound is passed over before the first file
# reads to its end (the short first file asks early): the two halves join as
# if it were not there, and all of both is heard.
LONGER=1 run_case "ogg past a broken entry" 1.0 1 a.ogg broken.ogg b.ogg
awk -v h="$SOUNDED" -v w="$WHOLE" 'BEGIN { exit !(h > w - 0.3 && h < w + 0.3) }' \
  || fail "past a broken entry: $SOUNDED s of sound where the uncut sine gives $WHOLE s"
# One that breaks once handed over takes the first file with it: that one
# is opened again where it was heard, and nothing of either half is lost.
LONGER=1 run_case "ogg past a cut entry" 1.0 - a.ogg cut.ogg b.ogg
awk -v h="$SOUNDED" -v w="$WHOLE" 'BEGIN { exit !(h > w - 0.3 && h < w + 0.3) }' \
  || fail "past a cut entry: $SOUNDED s of sound where the uncut sine gives $WHOLE s"
awk -v g="$gap" 'BEGIN { exit !(g <= 250) }' || fail "past a cut entry: a gap of $gap ms"
echo "e2e sound gapless: ok"
