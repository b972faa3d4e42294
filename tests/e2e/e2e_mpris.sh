#!/usr/bin/env bash
# The real program on a private session bus: playerctl and gdbus play, pause,
# skip, seek, read the tag title and quit it; the face follows.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_setup "$1" "$2"
e2e_need lame sox
e2e_mpris

sox -n -r 44100 -c 2 -b 16 "$WORK/tone.wav" synth 30 sine 440 2> /dev/null
lame --silent --id3v1-only --tt "First Tagged" --ta "Some Artist" "$WORK/tone.wav" "$WORK/a.mp3"
lame --silent --id3v1-only --tt "Second Tagged" "$WORK/tone.wav" "$WORK/b.mp3"
e2e_start "$WORK/a.mp3" "$WORK/b.mp3"
mpris_wait

[ "$(pc status)" = "Stopped" ] || fail "status before play: $(pc status)"
mpris_play
[ "$(pc metadata title)" = "First Tagged" ] || fail "title: $(pc metadata title)"
[ "$(pc metadata artist)" = "Some Artist" ] || fail "artist: $(pc metadata artist)"
e2e_shot first
pc next
sleep 0.6
e2e_shot second
[ "$(e2e_diff first second 126 84 39 22)" -gt 0 ] || fail "next did not change the track display"
[ "$(pc metadata title)" = "Second Tagged" ] || fail "title after next: $(pc metadata title)"
pc pause
[ "$(pc status)" = "Paused" ] || fail "pause did not pause"
pc play
pc position 20
# The seek lands when the engine has flushed to it (asynchronously).
seeked=
for i in $(seq 1 20); do
  sleep 0.1
  awk -v p="$(pc position)" 'BEGIN { exit !(p >= 19.5 && p < 25) }' && { seeked=1; break; }
done
[ -n "$seeked" ] || fail "position after seek: $(pc position)"
mpris_call org.mpris.MediaPlayer2.Quit || fail "quit was not answered"
e2e_wait_exit
[ "$(e2e_setting LastTrack)" = "2" ] || fail "LastTrack after quit: $(e2e_setting LastTrack)"
echo "e2e mpris: ok"
