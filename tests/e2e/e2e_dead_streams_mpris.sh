#!/usr/bin/env bash
# The media controls while a stream whose host never answers opens: each call,
# the one that begins the open too, is answered at once, stop ends the open, and
# quit ends the program and saves, all well inside the open's 10 s.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_setup "$1" "$2"
for tool in dbus-daemon playerctl gdbus; do
  command -v "$tool" > /dev/null || e2e_skip "$tool is not installed (scripts/install-deps.sh installs it)"
done
e2e_session_bus
e2e_silent_host
e2e_tone_list 22050 30 tone.wav
printf 'http://127.0.0.1:%s/live.mp3\n' "$SILENT_PORT" >> "$WORK/list.m3u"
e2e_start "$WORK/list.m3u"
pc() { timeout 5 playerctl -p tonvikpro "$@" 2> /dev/null; }
for i in $(seq 1 50); do pc status > /dev/null && break; sleep 0.1; done
# The call that starts the open returns at once; the open goes on.
next_at_once() {
  local start=$(date +%s%N)
  pc next || { echo "next was not answered"; exit 1; }
  [ $(( ($(date +%s%N) - start) / 1000000 )) -lt 1000 ] || { echo "next waited for the open"; exit 1; }
  sleep 0.5
}

pc play
sleep 0.5
[ "$(pc status)" = "Playing" ] || { echo "play did not play"; exit 1; }
next_at_once
pc status > /dev/null || { echo "status was not answered during the open"; exit 1; }
pc stop || { echo "stop was not answered during the open"; exit 1; }
[ "$(pc status)" = "Stopped" ] || { echo "status after stop: $(pc status)"; exit 1; }
e2e_shot stopped

pc previous # back to the tone
sleep 0.5
[ "$(pc status)" = "Playing" ] || { echo "previous did not play the tone"; exit 1; }
next_at_once
timeout 5 gdbus call --session --dest org.mpris.MediaPlayer2.tonvikpro --object-path /org/mpris/MediaPlayer2 \
  --method org.mpris.MediaPlayer2.Quit > /dev/null || { echo "quit was not answered during the open"; exit 1; }
e2e_wait_exit
[ "$(e2e_setting LastTrack)" = "2" ] || { echo "LastTrack after quit: $(e2e_setting LastTrack)"; exit 1; }
echo "e2e dead streams through the media controls: ok"
