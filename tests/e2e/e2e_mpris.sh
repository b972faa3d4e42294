#!/usr/bin/env bash
# The real program on a private session bus: playerctl and gdbus play, pause,
# skip, seek, read the tag title and quit it; the face follows.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_setup "$1" "$2"
for tool in dbus-daemon playerctl gdbus lame sox; do
  command -v "$tool" > /dev/null || e2e_skip "$tool is not installed (scripts/install-deps.sh installs it)"
done
e2e_session_bus

sox -n -r 44100 -c 2 -b 16 "$WORK/tone.wav" synth 30 sine 440 2> /dev/null
lame --silent --id3v1-only --tt "First Tagged" --ta "Some Artist" "$WORK/tone.wav" "$WORK/a.mp3"
lame --silent --id3v1-only --tt "Second Tagged" "$WORK/tone.wav" "$WORK/b.mp3"
e2e_start "$WORK/a.mp3" "$WORK/b.mp3"
pc() { playerctl -p tonvikpro "$@" 2> /dev/null; }
for i in $(seq 1 50); do pc status > /dev/null && break; sleep 0.1; done

[ "$(pc status)" = "Stopped" ] || { echo "status before play: $(pc status)"; exit 1; }
pc play
sleep 0.5
[ "$(pc status)" = "Playing" ] || { echo "play did not play"; exit 1; }
[ "$(pc metadata title)" = "First Tagged" ] || { echo "title: $(pc metadata title)"; exit 1; }
[ "$(pc metadata artist)" = "Some Artist" ] || { echo "artist: $(pc metadata artist)"; exit 1; }
e2e_shot first
pc next
sleep 0.6
e2e_shot second
[ "$(e2e_diff first second 126 84 39 22)" -gt 0 ] || { echo "next did not change the track display"; exit 1; }
[ "$(pc metadata title)" = "Second Tagged" ] || { echo "title after next: $(pc metadata title)"; exit 1; }
pc pause
[ "$(pc status)" = "Paused" ] || { echo "pause did not pause"; exit 1; }
pc play
pc position 20
# The seek lands when the engine has flushed to it (asynchronously).
seeked=
for i in $(seq 1 20); do
  sleep 0.1
  awk -v p="$(pc position)" 'BEGIN { exit !(p >= 19.5 && p < 25) }' && { seeked=1; break; }
done
[ -n "$seeked" ] || { echo "position after seek: $(pc position)"; exit 1; }
gdbus call --session --dest org.mpris.MediaPlayer2.tonvikpro --object-path /org/mpris/MediaPlayer2 \
  --method org.mpris.MediaPlayer2.Quit > /dev/null
e2e_wait_exit
[ "$(e2e_setting LastTrack)" = "2" ] || { echo "LastTrack after quit: $(e2e_setting LastTrack)"; exit 1; }
echo "e2e mpris: ok"
