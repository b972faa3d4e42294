#!/usr/bin/env bash
# With the on/off list on and an on time two hours ahead, the real program asks
# logind on the system bus (a private bus here, watched with dbus-monitor) for
# an idle-sleep lock naming that time; with no logind on the bus it runs on.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_setup "$1" "$2"
e2e_need dbus-monitor
fail() { echo "$*"; echo "--- bus:"; cat "$WORK/monitor.log"; echo "--- player:"; cat "$WORK/player.log"; exit 1; }

e2e_bus system
export DBUS_SYSTEM_BUS_ADDRESS=$BUS_ADDRESS
dbus-monitor --address "$DBUS_SYSTEM_BUS_ADDRESS" \
  "type='method_call',interface='org.freedesktop.login1.Manager'" > "$WORK/monitor.log" 2>&1 &
MON_PID=$!
trap 'kill "$MON_PID" 2> /dev/null; e2e_cleanup' EXIT
sleep 0.3

at=$(date -d '+2 hours' +%H:%M)
printf 'E %s --:-- 00\r\n' "$at" > "$WORK/prog/autolist.txt"
printf '[config]\nAuto=1\n' > "$XDG_CONFIG_HOME/tonvikprodx.ini"
e2e_start

for i in $(seq 1 50); do grep -q "Alarm at $at" "$WORK/monitor.log" && break; sleep 0.1; done
grep -q 'member=Inhibit' "$WORK/monitor.log" || fail "no Inhibit call on the system bus"
for arg in '"idle"' '"Tonvik Pro"' "\"Alarm at $at\"" '"block"'; do
  grep -qF "string $arg" "$WORK/monitor.log" || fail "Inhibit without $arg"
done
sleep 0.5
kill -0 "$PLAYER_PID" 2> /dev/null || fail "the player ended without logind"
echo "e2e alarm inhibit: ok"
