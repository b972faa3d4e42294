#!/usr/bin/env bash
# Under a Wayland compositor (weston, headless, drawing with pixman): the main
# window shows its skin's outline and nothing else, with a colour-key outline
# (the default skin) and a polygon one (slate), at scale 1 and 1.5: round the
# corners and between the title bar and the body the desktop shows, never
# the key colour. A saved place from an X11 session outlives a run there.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
PROGRAM_BIN=$1
BUILD_DIR=$2
e2e_need weston weston-screenshooter convert
e2e_workdir
export QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=tonvik-e2e
unset DISPLAY

BACK='#00A000' # the desktop: one plain colour
cat > "$WORK/weston.ini" << 'EOF'
[shell]
background-color=0xff00a000
background-image=/nonexistent
panel-position=none
animation=none
close-animation=none
startup-animation=none
focus-animation=none
EOF
# --debug lets weston-screenshooter take the screen.
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --socket="$WAYLAND_DISPLAY" \
  --config="$WORK/weston.ini" --debug --idle-time=0 > "$WORK/weston.log" 2>&1 &
WESTON_PID=$!
for i in $(seq 1 50); do
  [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
  kill -0 "$WESTON_PID" 2> /dev/null || { cat "$WORK/weston.log"; e2e_skip "weston does not start here"; }
  sleep 0.1
done

shot() { # name: the whole screen in $WORK/shots/name.png
  rm -f "$WORK"/wayland-screenshot*.png
  (cd "$WORK" && weston-screenshooter > /dev/null 2>&1) || { echo "no screenshot"; cat "$WORK/weston.log"; exit 1; }
  mv "$WORK"/wayland-screenshot*.png "$WORK/shots/$1.png"
}
# The bounding box of what is not the desktop: W H X Y.
window_box() { convert "$WORK/shots/$1.png" -fuzz 2% -trim -format '%w %h %X %Y' info: | tr -d '+'; }
# Pixels of the key colour (magenta, with a margin for blending).
magenta() { convert "$WORK/shots/$1.png" -fuzz 25% -fill black +opaque '#FF00FF' -fill white -opaque '#FF00FF' -format '%[fx:round(mean*w*h)]' info:; }
pixel() { convert "$WORK/shots/$1.png" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }

run() { # name skin [environment...]
  local name=$1 skin=$2
  shift 2
  printf '[config]\nSkin="%s"\nX="1500"\nY="3000"\nWinSavePos="1"\n' "$WORK/prog/$skin" > "$XDG_CONFIG_HOME/tonvikprodx.ini"
  env "$@" "$PROGRAM" > "$WORK/player.log" 2>&1 &
  PLAYER_PID=$!
  local box=""
  for i in $(seq 1 60); do
    sleep 0.25
    kill -0 "$PLAYER_PID" 2> /dev/null || { echo "$name: the player ended"; cat "$WORK/player.log"; exit 1; }
    shot "$name"
    box=$(window_box "$name")
    # Settled: two shots alike once the window is there.
    [ "${box%% *}" -gt 100 ] 2> /dev/null && [ "$box" = "${last:-}" ] && break
    last=$box
  done
  read -r W H X Y <<< "$box"
  [ "$W" -gt 100 ] && [ "$H" -gt 50 ] || { echo "$name: no window on the screen ($box)"; cat "$WORK/player.log"; exit 1; }
  local n
  n=$(magenta "$name")
  [ "$n" -eq 0 ] || { echo "$name: $n pixels of the key colour show"; exit 1; }
  local cx cy got
  for corner in "$X $Y" "$((X + W - 1)) $Y" "$X $((Y + H - 1))" "$((X + W - 1)) $((Y + H - 1))"; do
    read -r cx cy <<< "$corner"
    got=$(pixel "$name" "$cx" "$cy")
    [ "#$got" = "$BACK" ] || { echo "$name: the corner $cx,$cy shows #$got, not the desktop $BACK"; exit 1; }
  done
  # Inside the outline the skin is drawn: not the desktop.
  got=$(pixel "$name" $((X + W / 2)) $((Y + H / 2)))
  [ "#$got" != "$BACK" ] || { echo "$name: the middle of the window shows the desktop"; exit 1; }
  kill "$PLAYER_PID" # a logout: the normal shut-down, which saves the settings
  e2e_wait_exit
  [ "$(e2e_setting X),$(e2e_setting Y)" = "1500,3000" ] \
    || { echo "$name: the place from X11 was overwritten: $(e2e_setting X),$(e2e_setting Y)"; exit 1; }
  echo "$name: ${W}x${H} at $X,$Y, outline only"
}

run key default.skin
run polygon slate.skin
run key-1.5 default.skin QT_SCALE_FACTOR=1.5
run polygon-1.5 slate.skin QT_SCALE_FACTOR=1.5
echo "PASS"
