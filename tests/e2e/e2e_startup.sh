#!/usr/bin/env bash
# The real program starts frameless on its default skin and writes its settings on SIGTERM.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_setup "$1" "$2"
e2e_start
e2e_shot start
kill -TERM "$PLAYER_PID"
e2e_wait_exit
[ "$(e2e_setting Skin)" = "$WORK/prog/default.skin" ] || { echo "Skin setting not written"; exit 1; }
echo "e2e startup: ok"
