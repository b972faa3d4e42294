#!/usr/bin/env bash
# The media controls while a stream whose host never answers opens: each call,
# the one that begins the open too, is answered at once, stop ends the open, and
# quit ends the program and saves, all well inside the open's 10 s.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_setup "$1" "$2"
e2e_mpris
e2e_silent_host
e2e_tone_list 22050 30 tone.wav
printf 'http://127.0.0.1:%s/live.mp3\n' "$SILENT_PORT" >> "$WORK/list.m3u"
e2e_start "$WORK/list.m3u"
mpris_wait
# The call that starts the open returns at once; the open goes on.
next_at_once() {
  local start=$(date +%s%N)
  pc next || fail "next was not answered"
  [ $(( ($(date +%s%N) - start) / 1000000 )) -lt 1000 ] || fail "next waited for the open"
  sleep 0.5
}

mpris_play
next_at_once
pc status > /dev/null || fail "status was not answered during the open"
pc stop || fail "stop was not answered during the open"
[ "$(pc status)" = "Stopped" ] || fail "status after stop: $(pc status)"
e2e_shot stopped

pc previous # back to the tone
sleep 0.5
[ "$(pc status)" = "Playing" ] || fail "previous did not play the tone"
next_at_once
mpris_call org.mpris.MediaPlayer2.Quit || fail "quit was not answered during the open"
e2e_wait_exit
[ "$(e2e_setting LastTrack)" = "2" ] || fail "LastTrack after quit: $(e2e_setting LastTrack)"
echo "e2e dead streams through the media controls: ok"
