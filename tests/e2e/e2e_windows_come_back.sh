#!/usr/bin/env bash
# Under a window manager: the main window stays out of the task bar and pager each
# time it comes back, and a minimised preferences window comes back with the player,
# in front, whatever brings it back (here a second start); closing the preferences
# saves the settings at once.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_setup "$1" "$2"
e2e_wm
e2e_start

fail() {
  echo "$*"
  echo "active: $(xdotool getactivewindow 2> /dev/null), focus: $(xdotool getwindowfocus 2> /dev/null), main: $WIN"
  xprop -root _NET_CLIENT_LIST_STACKING
  e2e_shot failed
  cat "$WORK/player.log"
  exit 1
}
skips() { # window: both states set
  local s
  s=$(xprop -id "$1" _NET_WM_STATE 2> /dev/null || true)
  [[ $s == *_NET_WM_STATE_SKIP_TASKBAR* && $s == *_NET_WM_STATE_SKIP_PAGER* ]]
}
mapped() { xwininfo -id "$1" 2> /dev/null | grep -q "Map State: IsViewable"; }
iconic() { xprop -id "$1" WM_STATE 2> /dev/null | grep -q "window state: Iconic"; }
wait_for() { # command...: up to 10 s, or $TRIES tenths
  local i
  for i in $(seq 1 "${TRIES:-100}"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
# The default skin's buttons: hide (H), preferences (P), the selector (G), Track Info (F).
HIDE="523 20" PREFS="457 20" SELECTOR="214 242" TRACKINFO="52 242"
# A click on a loaded machine can come before the window is ready for it: try again.
click_until() { # "x y" command...
  local at=$1 n
  shift
  for n in 1 2 3; do
    e2e_click $at
    TRIES=30 wait_for "$@" && return 0
  done
  return 1
}
second_start() { "$WORK/prog/$(basename "$PROGRAM_BIN")" > /dev/null 2>&1; }

skips "$WIN" || fail "no skip-taskbar/skip-pager at start: $(xprop -id "$WIN" _NET_WM_STATE)"

click_until "$HIDE" eval '! mapped "$WIN"' || fail "the hide button did not hide the window"
second_start
wait_for mapped "$WIN" || fail "a second start did not show the window"
sleep 0.3
skips "$WIN" || fail "the window came back with a task-bar entry: $(xprop -id "$WIN" _NET_WM_STATE)"
e2e_shot back

# Track Info opens beside the main window and wholly on the screen, frame included.
INFO=
find_info() { INFO=$(xdotool search --onlyvisible --name "^Track Info$" 2> /dev/null | head -n 1); [ -n "$INFO" ]; }
click_until "$TRACKINFO" find_info || fail "the track info button did not open it"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$WIN" | sed 's/^/M/')"
eval "$(xdotool getwindowgeometry --shell "$INFO" | sed 's/^/I/')"
read -r FL FR FT FB <<< "$(xprop -id "$INFO" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
[ $((IX - FL)) -ge 0 ] && [ $((IY - FT)) -ge 0 ] && [ $((IX + IWIDTH + FR)) -le 1920 ] &&
  [ $((IY + IHEIGHT + FB)) -le 1080 ] || fail "Track Info is not wholly on the screen: $IX,$IY ${IWIDTH}x$IHEIGHT"
gap_right=$((IX - FL - (MX + MWIDTH))) gap_left=$((MX - (IX + IWIDTH + FR)))
{ [ "$gap_right" -ge 0 ] && [ "$gap_right" -le 40 ]; } || { [ "$gap_left" -ge 0 ] && [ "$gap_left" -le 40 ]; } ||
  fail "Track Info is not beside the main window: $IX,$IY, main at $MX,$MY ${MWIDTH}x$MHEIGHT"
e2e_shot info
xdotool windowclose "$INFO" 2> /dev/null || true

PREF=
find_prefs() { PREF=$(xdotool search --onlyvisible --name "Tonvik Pro Prefs" 2> /dev/null | head -n 1); [ -n "$PREF" ]; }
click_until "$PREFS" find_prefs || fail "the preferences button did not open them"
sleep 0.3
e2e_shot prefs
xdotool windowminimize --sync "$PREF"
wait_for iconic "$PREF" || fail "the preferences window did not minimise"
second_start
wait_for eval '! iconic "$PREF" && mapped "$PREF"' || fail "a second start left the preferences window minimised"
wait_for mapped "$WIN" || fail "a second start left the main window hidden"
sleep 0.3
[ "$(xdotool getactivewindow 2> /dev/null)" = "$PREF" ] || fail "the preferences window is not in front"
e2e_shot prefs_back

xdotool key Escape
wait_for eval '! mapped "$PREF"' || fail "Escape did not close the preferences"
# The selector's own folder question, cancelled: the selector stays over the main window.
VIS=
find_vis() { VIS=$(xdotool search --onlyvisible --name "Tonvik Visual Playlist Selector" 2> /dev/null | head -n 1); [ -n "$VIS" ]; }
click_until "$SELECTOR" find_vis || fail "the selector button did not open it"
sleep 0.5
xdotool key alt+s
ASK=
find_ask() { ASK=$(xdotool search --onlyvisible --name "Select directory containing media files:" 2> /dev/null | head -n 1); [ -n "$ASK" ]; }
wait_for find_ask || fail "Select Dir asked nothing"
[ "$(xprop -id "$ASK" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*')" = "$(printf '0x%x' "$VIS")" ] ||
  fail "the folder question does not belong to the selector: $(xprop -id "$ASK" WM_TRANSIENT_FOR)"
xdotool key Escape
wait_for eval '! mapped "$ASK"' || fail "Escape did not cancel the folder question"
sleep 0.5
above() { # is window $1 stacked above window $2?
  local order i a=-1 b=-1 n=0
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  for i in $order; do
    [ "$((i))" = "$(($1))" ] && a=$n
    [ "$((i))" = "$(($2))" ] && b=$n
    n=$((n + 1))
  done
  [ "$a" -gt "$b" ]
}
e2e_shot selector
above "$VIS" "$WIN" || fail "the main window came up over the selector"

# A crash after the preferences closed loses none of their settings.
kill -KILL "$PLAYER_PID"
wait "$PLAYER_PID" 2> /dev/null || true
PLAYER_PID=
[ "$(e2e_setting StartMd)" = "0" ] || fail "the settings were not saved when the preferences closed"
echo "e2e windows come back: ok"
