#!/usr/bin/env bash
# ReplayGain and the equalizer in the player's own sound, as the speakers
# play it: a track tagged -6 dB plays 6 dB below the same file untagged, and
# +12 dB at the 1 kHz band raises a 1 kHz tone by 12 dB and leaves 100 Hz.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/pulse.sh"
e2e_setup "$1" "$2"
e2e_need metaflac python3
pulse_start
pactl set-sink-volume speakers 100%

# Two tones at -20 dBFS each, far apart: one file, and a copy tagged -6 dB.
sox -n -r 44100 -c 2 -b 16 "$WORK/tones.flac" synth 30 sine 1000 sine 100 remix 1,2 1,2 gain -n -14 2> /dev/null
cp "$WORK/tones.flac" "$WORK/tagged.flac"
metaflac --set-tag="REPLAYGAIN_TRACK_GAIN=-6.00 dB" --set-tag=REPLAYGAIN_TRACK_PEAK=0.2 "$WORK/tagged.flac"

# Plays one file with the given settings lines, prints "level@1kHz level@100Hz".
heard() { # file settings...
  local file=$1
  shift
  printf '[config]\n' > "$XDG_CONFIG_HOME/tonvikprodx.ini"
  printf '%s\n' "$@" >> "$XDG_CONFIG_HOME/tonvikprodx.ini"
  printf '%s\n' "$file" > "$WORK/list.m3u"
  e2e_start "$WORK/list.m3u"
  e2e_click 300 120
  xdotool key --window "$WIN" x
  wait_stream
  sleep 1.5 # the server's buffers hold about a second of what played before
  pulse_record 2 "$WORK/heard.raw"
  kill "$PLAYER_PID" && wait "$PLAYER_PID" 2> /dev/null || true
  PLAYER_PID=
  echo "$(sound_check level "$WORK/heard.raw" --hz 1000 --skip 0.5) $(sound_check level "$WORK/heard.raw" --hz 100 --skip 0.5)"
}
near() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { x = a - b; exit !(x <= d && x >= -d) }'; }

read -r plain1k plain100 <<< "$(heard tones.flac ReplayGain=1)"
read -r tagged1k _ <<< "$(heard tagged.flac ReplayGain=1)"
read -r eq1k eq100 <<< "$(heard tones.flac ReplayGain=1 Equalizer=1 EqBands=0,0,0,0,0,12,0,0,0,0)"
echo "plain $plain1k/$plain100, tagged $tagged1k, equalizer $eq1k/$eq100 dBFS"
near "$plain1k" -20 1.5 || fail "the untagged file should play at its own level, not $plain1k dBFS"
near "$(awk -v a="$plain1k" -v b="$tagged1k" 'BEGIN { print a - b }')" 6 0.5 || fail "the -6 dB tag"
near "$(awk -v a="$eq1k" -v b="$plain1k" 'BEGIN { print a - b }')" 12 1 || fail "+12 dB at 1 kHz"
near "$eq100" "$plain100" 1 || fail "the 100 Hz tone moved with the 1 kHz band"
echo "e2e sound filter: ok"
