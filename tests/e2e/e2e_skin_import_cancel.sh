#!/usr/bin/env bash
# The classic control file asks for a folder of bitmaps. Cancelling that
# question (a second start's --skin, as the skin chooser would) leaves the
# window on the skin it had; a start whose saved skin imports from a folder that
# is gone says so and comes up on the shipped skin, never as an empty window.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_setup "$1" "$2"
e2e_need wmctrl
e2e_wm

# A dialog window of a title (the main window may have the same title).
other_window() { # title
  local w
  for w in $(xdotool search --onlyvisible --name "^$1\$" 2> /dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2> /dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG && { echo "$w"; return 0; }
  done
  return 1
}
wait_window() { # title
  local i w
  for i in $(seq 1 100); do
    w=$(other_window "$1") && { sleep 0.3; echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}
wait_gone() { # window
  local i
  for i in $(seq 1 50); do
    xdotool getwindowname "$1" > /dev/null 2>&1 || return 0
    xwininfo -id "$1" 2> /dev/null | grep -q "IsViewable" || return 0
    sleep 0.1
  done
  return 1
}
# Gives a key to a window (brought to the front first) until it has closed.
press_until_gone() { # window key
  local try
  for try in 1 2 3; do
    wmctrl -i -a "$1" 2> /dev/null || true
    sleep 0.3
    xdotool key "$2" 2> /dev/null || true
    wait_gone "$1" && return 0
  done
  return 1
}
size() { eval "$(xdotool getwindowgeometry --shell "$WIN")"; echo "${WIDTH}x$HEIGHT"; }
# Fewer than 2 % of the window's pixels differ from the first shot (the clock may tick).
same_face() { # shot
  local w h
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  w=$WIDTH h=$HEIGHT
  [ "$(e2e_diff before "$1" 0 0 "$w" "$h")" -lt $((w * h / 50)) ]
}

e2e_start
SIZE=$(size)
e2e_shot before

"$PROGRAM" --skin "$WORK/prog/classic.skin" > "$WORK/second.log" 2>&1 || true
DLG=$(wait_window "Import Skin") || fail "the import question did not show"
press_until_gone "$DLG" Escape || fail "the import question did not close"
sleep 0.5
e2e_shot cancelled
[ "$(size)" = "$SIZE" ] || fail "after the cancel the window is $(size), not $SIZE"
same_face cancelled || fail "after the cancel the window no longer shows its skin"
kill -TERM "$PLAYER_PID"
e2e_wait_exit
DEFAULT_SKIN=$(e2e_setting Skin)
case "$DEFAULT_SKIN" in */default.skin) ;; *) fail "the cancelled skin was remembered: $DEFAULT_SKIN" ;; esac

# The settings name the classic control file and a folder that is gone.
INI="$XDG_CONFIG_HOME/tonvikprodx.ini"
grep -iv "^Skin=\|^SkinImport=" "$INI" > "$WORK/ini" || true
{
  head -n 1 "$WORK/ini"
  echo "Skin=$WORK/prog/classic.skin"
  echo "SkinImport=$WORK/gone/"
  tail -n +2 "$WORK/ini"
} > "$INI"
"$PROGRAM" > "$WORK/player.log" 2>&1 &
PLAYER_PID=$!
BOX=$(wait_window "Tonvik Pro") || fail "no message about the missing folder"
press_until_gone "$BOX" Return || fail "the message did not close"
sleep 0.5
WIN=$(xdotool search --onlyvisible --name "^Tonvik Pro$" | head -n 1)
[ -n "$WIN" ] || fail "no player window after the message"
e2e_shot fallback
[ "$(size)" = "$SIZE" ] || fail "the start came up at $(size), not as the shipped skin's $SIZE"
same_face fallback || fail "the start did not come up on the shipped skin"
kill -TERM "$PLAYER_PID"
e2e_wait_exit
[ "$(e2e_setting Skin)" = "$DEFAULT_SKIN" ] || fail "the shipped skin was not remembered: $(e2e_setting Skin)"
echo "e2e skin import cancel: ok"
