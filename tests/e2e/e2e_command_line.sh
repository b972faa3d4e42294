#!/usr/bin/env bash
# The real program's command line: help and errors without a display, several
# files as several entries, --enqueue and --next through the running player.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_setup "$1" "$2"
e2e_need sox opusenc
PROG="$WORK/prog/$(basename "$1")"

out=$(env -u DISPLAY "$PROG" --help) || { echo "--help failed"; exit 1; }
grep -q -- '--enqueue' <<< "$out" || { echo "--help does not list --enqueue"; exit 1; }
grep -q '^Usage: tonvikpro ' <<< "$out" && ! grep -qF "$PROG" <<< "$out" || { echo "--help should name the program, not $PROG"; exit 1; }
env -u DISPLAY "$PROG" --version | grep -q '^Tonvik Pro ' || { echo "--version"; exit 1; }
set +e
err=$(env -u DISPLAY "$PROG" --no-such-option 2>&1 > /dev/null); rc=$?
set -e
[ "$rc" = 2 ] || { echo "unknown option exits $rc, not 2"; exit 1; }
[ "$(printf '%s\n' "$err" | wc -l)" = 1 ] || { echo "unknown option: not one line: $err"; exit 1; }
set +e
env -u DISPLAY "$PROG" --next 2> /dev/null; rc=$?
set -e
[ "$rc" = 1 ] || { echo "--next with no player exits $rc, not 1"; exit 1; }

mkdir -p "$WORK/music/more"
sox -n -r 22050 -c 1 "$WORK/music/a.ogg" synth 20 sine 440 2> /dev/null
sox -n -r 22050 -c 1 "$WORK/music/b x.flac" synth 20 sine 550 2> /dev/null
sox -n -r 48000 -c 1 -b 16 "$WORK/music/c.wav" synth 20 sine 660 2> /dev/null
opusenc --quiet "$WORK/music/c.wav" "$WORK/music/more/c.opus"
rm "$WORK/music/c.wav"

cd "$WORK/music"
e2e_start a.ogg "b x.flac"
env -u DISPLAY "$PROG" --enqueue more || { echo "--enqueue was not taken"; exit 1; }
env -u DISPLAY "$PROG" --next || { echo "--next was not taken"; exit 1; }
sleep 0.5
kill -TERM "$PLAYER_PID"
e2e_wait_exit
expected=$(printf '%s\r\n' "$WORK/music/a.ogg" "$WORK/music/b x.flac" "$WORK/music/more/c.opus")
[ "$(cat "$WORK/prog/playlist.m3u")" = "$expected" ] || { echo "playlist:"; cat -A "$WORK/prog/playlist.m3u"; exit 1; }
[ "$(e2e_setting LastTrack)" = "2" ] || { echo "--next did not reach entry 2: $(e2e_setting LastTrack)"; exit 1; }
echo "e2e command line: ok"
