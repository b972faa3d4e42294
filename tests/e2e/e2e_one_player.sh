#!/usr/bin/env bash
# One player per user, with the real program and no display: paths that look
# like Qt's own options are only paths, and fifty starts at once give one
# player that holds every file handed to it.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
WORK=$(mktemp -d)
PIDS=()
cleanup() {
  local p
  for p in "${PIDS[@]}"; do kill "$p" 2> /dev/null || true; done
  wait 2> /dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
mkdir -p "$WORK/config" "$WORK/data" "$WORK/runtime" "$WORK/cache" "$WORK/music"
chmod 700 "$WORK/runtime"
e2e_copy_program "$1" "$2" "$WORK/prog"
PROG="$WORK/prog/$(basename "$1")"
export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data" XDG_RUNTIME_DIR="$WORK/runtime"
export XDG_CACHE_HOME="$WORK/cache" TONVIK_HEADLESS=1 QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$WORK/no-system-bus"
SOCK="$XDG_RUNTIME_DIR/tonvikpro-$(id -u).sock"
LIST="$WORK/prog/playlist.m3u"

alive() { kill -0 "$1" 2> /dev/null; }
wait_listening() { # pid
  local i
  for i in $(seq 1 100); do
    [ -S "$SOCK" ] && return 0
    alive "$1" || { echo "the player ended at start"; exit 1; }
    sleep 0.1
  done
  echo "the player never listened"; exit 1
}
quit_player() { # pid
  kill -TERM "$1"
  local i
  for i in $(seq 1 100); do
    alive "$1" || return 0
    sleep 0.1
  done
  echo "the player did not end"; exit 1
}

# Files named like Qt's options, for the first start and for a second one.
cd "$WORK/music"
touch -- -platform -display a.ogg
"$PROG" -- -platform a.ogg > "$WORK/first.log" 2>&1 &
PIDS+=($!)
wait_listening "${PIDS[0]}"
# A player that does not answer (stopped here; busy or swapping in life):
# the second start says so and ends, and the player keeps its socket.
kill -STOP "${PIDS[0]}"
set +e
err=$("$PROG" --stop 2>&1); rc=$?
set -e
kill -CONT "${PIDS[0]}"
[ "$rc" = 1 ] && grep -q "did not answer" <<< "$err" || { echo "a start beside a stopped player: $rc $err"; exit 1; }
[ -S "$SOCK" ] || { echo "the stopped player lost its socket"; exit 1; }
"$PROG" --enqueue -- -display || { echo "the second start was not taken"; exit 1; }
sleep 0.5
quit_player "${PIDS[0]}"
expected=$(printf '%s\r\n' "$WORK/music/-platform" "$WORK/music/a.ogg" "$WORK/music/-display")
[ "$(cat "$LIST")" = "$expected" ] || { echo "playlist:"; cat -A "$LIST"; cat "$WORK/first.log"; exit 1; }
[ ! -e "$SOCK" ] || { echo "the socket outlived the player"; exit 1; }
[ "$(stat -c %a "$LIST")" = 600 ] || { echo "the last playlist is mode $(stat -c %a "$LIST")"; exit 1; }

# Fifty starts at once, each with its own file.
rm -f "$LIST"
PIDS=()
for i in $(seq -w 1 50); do touch "t$i.ogg"; done
for i in $(seq -w 1 50); do
  "$PROG" --enqueue "$WORK/music/t$i.ogg" > "$WORK/start$i.log" 2>&1 &
  PIDS+=($!)
done
deadline=$((SECONDS + 60))
while :; do
  running=()
  for p in "${PIDS[@]}"; do alive "$p" && running+=("$p"); done
  [ "${#running[@]}" -le 1 ] && break
  [ "$SECONDS" -lt "$deadline" ] || { echo "${#running[@]} players are running"; exit 1; }
  sleep 0.2
done
[ "${#running[@]}" = 1 ] || { echo "no player is left running"; cat "$WORK"/start*.log; exit 1; }
for p in "${PIDS[@]}"; do
  [ "$p" = "${running[0]}" ] && continue
  wait "$p" || { echo "a start ended with status $?"; cat "$WORK"/start*.log; exit 1; }
done
wait_listening "${running[0]}"
quit_player "${running[0]}"
got=$(tr -d '\r' < "$LIST" | sort)
want=$(for i in $(seq -w 1 50); do echo "$WORK/music/t$i.ogg"; done)
[ "$got" = "$want" ] || { echo "the player's playlist is not the fifty files:"; diff <(echo "$want") <(echo "$got") || true; exit 1; }
echo "e2e one player: ok"
