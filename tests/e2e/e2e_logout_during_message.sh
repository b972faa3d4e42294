#!/usr/bin/env bash
# A logout (SIGTERM) while a start-up message box waits: after OK the player
# finishes starting, saves and ends instead of running on.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_setup "$1" "$2"
printf '[config]\nSkin="/gone/old.skin"\n' > "$XDG_CONFIG_HOME/tonvikprodx.ini"
e2e_start # the window found is the message box: the main window comes after it
kill -TERM "$PLAYER_PID"
sleep 0.5
kill -0 "$PLAYER_PID" 2> /dev/null || { echo "ended while the box was open"; exit 1; }
xdotool windowfocus --sync "$WIN" 2> /dev/null || true
xdotool key --clearmodifiers Return
e2e_wait_exit
[ "$(e2e_setting Skin)" = "$WORK/prog/default.skin" ] || { echo "the finished start-up was not saved: $(e2e_setting Skin)"; exit 1; }
echo "e2e logout during a start-up message: ok"
