# Shared set-up of the real-window checks: a private Xvfb display, a private
# program folder (a copy of the built program and its data), private settings.
# Sourced by the e2e_*.sh scripts; exit code 77 means "skipped".

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

e2e_skip() { echo "SKIPPED: $*"; exit 77; }

# Skips the check unless every tool named is installed.
e2e_need() { # tool...
  local tool
  for tool in "$@"; do
    command -v "$tool" > /dev/null || e2e_skip "$tool is not installed (scripts/install-deps.sh installs it)"
  done
}

# Ends the check as failed, with what the player printed.
fail() { # message
  echo "$*"
  [ -f "${WORK:-}/player.log" ] && { echo "--- player:"; cat "$WORK/player.log"; }
  exit 1
}

e2e_setup() {
  PROGRAM_BIN=$1
  BUILD_DIR=$2
  e2e_need Xvfb xdpyinfo xdotool import compare
  e2e_workdir
  export QT_QPA_PLATFORM=xcb
  # -displayfd: Xvfb picks a free display itself and writes its number only once
  # it accepts connections, so a loaded machine or a parallel suite cannot race us.
  # -noreset: by default the server resets when its last client leaves, and a
  # client connecting during that reset (the window manager right after the
  # xdpyinfo probe) is refused.
  local fifo="$WORK/xvfb.fd" n=""
  mkfifo "$fifo"
  Xvfb -displayfd 3 -noreset -screen 0 1920x1080x24 -nolisten tcp 3> "$fifo" > "$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  read -r -t 30 n < "$fifo" || true
  rm -f "$fifo"
  if [ -n "$n" ] && kill -0 "$XVFB_PID" 2> /dev/null; then
    export DISPLAY=":$n"
    local i
    for i in $(seq 1 100); do
      xdpyinfo > /dev/null 2>&1 && return 0
      sleep 0.1
    done
  fi
  e2e_skip "Xvfb did not start"
}

# The private folders, program, settings and buses, without a display.
e2e_workdir() {
  WORK=$(mktemp -d)
  trap e2e_cleanup EXIT
  mkdir -p "$WORK/prog" "$WORK/config" "$WORK/data" "$WORK/runtime" "$WORK/shots"
  chmod 700 "$WORK/runtime"
  e2e_copy_program "$PROGRAM_BIN" "$BUILD_DIR" "$WORK/prog"
  PROGRAM="$WORK/prog/$(basename "$PROGRAM_BIN")" # what e2e_start runs
  export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data" XDG_RUNTIME_DIR="$WORK/runtime"
  export TONVIK_HEADLESS=1
  unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS # never the desktop's bus
  export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$WORK/no-system-bus" # an alarm never inhibits the machine's sleep
}

# A program folder: the built program and the data files it looks for beside itself.
e2e_copy_program() { # program build-folder destination
  mkdir -p "$3"
  cp "$1" "$3/"
  local f
  for f in "$2"/*.skin "$2"/*.bmp "$2"/*.BMP "$2"/*.gif "$2"/*.jpg "$2"/*.png "$2"/*.txt; do
    [ -f "$f" ] && cp "$f" "$3/"
  done
  [ -d "$2/skins" ] && cp -r "$2/skins" "$3/"
  return 0
}

# A window manager on the private display, for behaviour that only shows under one.
e2e_wm() {
  e2e_need openbox
  local try i
  for try in 1 2 3; do
    HOME="$WORK" openbox --sm-disable > "$WORK/wm.log" 2>&1 &
    WM_PID=$!
    for i in $(seq 1 50); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id" && return 0
      kill -0 "$WM_PID" 2> /dev/null || break # gave up on the display: once more
      sleep 0.1
    done
    kill -0 "$WM_PID" 2> /dev/null && break
  done
  echo "the window manager did not start"; cat "$WORK/wm.log"; exit 1
}

# A private message bus; its address in BUS_ADDRESS. The cleanup ends it.
e2e_bus() { # name
  e2e_need dbus-daemon
  dbus-daemon --session --nofork --nopidfile --print-address=1 --address="unix:path=$WORK/$1.socket" \
    > "$WORK/$1.address" 2> /dev/null &
  BUS_PIDS="${BUS_PIDS:-} $!"
  local i
  for i in $(seq 1 50); do [ -s "$WORK/$1.address" ] && break; sleep 0.1; done
  BUS_ADDRESS=$(head -n 1 "$WORK/$1.address")
  [ -n "$BUS_ADDRESS" ] || fail "the private $1 bus did not start"
}

# A private session bus for the media controls, in DBUS_SESSION_BUS_ADDRESS.
e2e_session_bus() {
  e2e_bus session
  export DBUS_SESSION_BUS_ADDRESS=$BUS_ADDRESS
}

# The media controls on the private session bus, for the player started next.
e2e_mpris() {
  e2e_need playerctl gdbus
  e2e_session_bus
}
pc() { timeout 5 playerctl -p tonvikpro "$@" 2> /dev/null; }
# A method of the player's MPRIS object, through gdbus.
mpris_call() { # method args...
  timeout 5 gdbus call --session --dest org.mpris.MediaPlayer2.tonvikpro --object-path /org/mpris/MediaPlayer2 \
    --method "$@" > /dev/null
}
# Waits up to 5 s for the started player to answer on the bus.
mpris_wait() {
  local i
  for i in $(seq 1 50); do pc status > /dev/null && return 0; sleep 0.1; done
  fail "the player did not answer on the session bus"
}
# Play until it plays: the list is read on a worker after the start.
mpris_play() {
  local i
  for i in $(seq 1 10); do
    pc play
    wait_for Playing pc status > /dev/null && return 0
  done
  fail "nothing plays ($(pc status))"
}

# A host on 127.0.0.1 that takes connections and never says a word (it listens
# and never accepts: the kernel completes them); its port in SILENT_PORT.
e2e_silent_host() {
  e2e_need python3
  python3 -c 'import os, socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(64)
open(sys.argv[1] + ".tmp", "w").write(str(s.getsockname()[1])); os.rename(sys.argv[1] + ".tmp", sys.argv[1])
time.sleep(3600)' "$WORK/silent.port" &
  SILENT_PID=$!
  local i
  for i in $(seq 1 50); do [ -s "$WORK/silent.port" ] && break; sleep 0.1; done
  SILENT_PORT=$(cat "$WORK/silent.port")
}

e2e_cleanup() {
  # A process already gone (a player that crashed) must not end the cleanup
  # under set -e and leave the display and window manager running.
  set +e
  [ -n "${SILENT_PID:-}" ] && kill "$SILENT_PID" 2> /dev/null
  [ -n "${BUS_PIDS:-}" ] && kill $BUS_PIDS 2> /dev/null
  [ -n "${PLAYER_PID:-}" ] && kill "$PLAYER_PID" 2> /dev/null
  [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2> /dev/null
  [ -n "${WESTON_PID:-}" ] && kill "$WESTON_PID" 2> /dev/null
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2> /dev/null
  wait 2> /dev/null
  if [ -n "${KEEP_SHOTS:-}" ]; then
    mkdir -p "$KEEP_SHOTS" && cp "$WORK"/shots/*.png "$KEEP_SHOTS"/ 2> /dev/null
  fi
  # KEEP_WORK=folder keeps the check's files (recordings, the player's log).
  [ -n "${KEEP_WORK:-}" ] && cp -r "$WORK" "$KEEP_WORK"
  rm -rf "$WORK"
}

# Sine tones made by sox in $WORK (440 Hz, then 110 Hz higher each) and list.m3u naming them.
e2e_tone_list() { # rate seconds file...
  e2e_need sox
  local rate=$1 secs=$2 hz=440 f
  shift 2
  : > "$WORK/list.m3u"
  for f in "$@"; do
    sox -n -r "$rate" -c 2 "$WORK/$f" synth "$secs" sine "$hz" 2> /dev/null
    printf '%s\n' "$f" >> "$WORK/list.m3u"
    hz=$((hz + 110))
  done
}

# A folder of N short MP3s in subfolders of 1,000, tagged by the encoder:
# artist "Bench Band", album "Bench Album", title "Tagged Song 00000" with the
# file's number (one encoded file, copied with its number written into the tag).
e2e_tagged_folder() { # folder count
  e2e_need lame sox python3
  sox -n -r 22050 -c 1 -b 16 "$WORK/tagged-tone.wav" synth 0.3 sine 440 2> /dev/null
  lame --quiet -b 32 --id3v2-only --tt "Tagged Song 00000" --ta "Bench Band" --tl "Bench Album" \
    "$WORK/tagged-tone.wav" "$WORK/tagged-template.mp3"
  python3 - "$WORK/tagged-template.mp3" "$1" "$2" << 'PY'
import os, sys
src, root, n = sys.argv[1], sys.argv[2], int(sys.argv[3])
data = open(src, "rb").read()
# lame writes the frame in UTF-16.
text = "Tagged Song 00000".encode("utf-16-le")
at = data.index(text) + len("Tagged Song ".encode("utf-16-le"))
for i in range(n):
    folder = os.path.join(root, "d%02d" % (i // 1000))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "%05d_file.mp3" % i), "wb") as f:
        f.write(data[:at] + ("%05d" % i).encode("utf-16-le") + data[at + 10:])
PY
  rm -f "$WORK/tagged-tone.wav" "$WORK/tagged-template.mp3"
}

# Starts the player with the given arguments and waits for its window.
e2e_start() {
  "$PROGRAM" "$@" > "$WORK/player.log" 2>&1 &
  PLAYER_PID=$!
  local i
  for i in $(seq 1 100); do
    WIN=$(xdotool search --onlyvisible --name "Tonvik Pro" 2> /dev/null | head -n 1 || true)
    [ -n "$WIN" ] && { sleep 0.5; return 0; }
    sleep 0.1
  done
  echo "the player window did not appear"; cat "$WORK/player.log"; exit 1
}

# The window's top-left corner on the screen.
e2e_origin() {
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  OX=$X
  OY=$Y
}

e2e_shot() { import -window root "$WORK/shots/$1.png"; }

# Number of pixels that differ between two shots inside a window rectangle.
e2e_diff() { # name1 name2 x y w h (window coordinates)
  e2e_origin
  # compare exits 1 when the pictures differ: only its count matters here
  { compare -metric AE -crop "$5x$6+$((OX + $3))+$((OY + $4))" "$WORK/shots/$1.png" "$WORK/shots/$2.png" null: 2>&1 || true; } | cut -d' ' -f1
}

# Waits up to 4 s for a region of the window to differ from a shot.
e2e_changes() { # shot x y w h (window coordinates)
  local i
  for i in $(seq 1 8); do
    e2e_shot now
    [ "$(e2e_diff "$1" now "$2" "$3" "$4" "$5")" -gt 0 ] && return 0
    sleep 0.5
  done
  return 1
}

e2e_click() { # x y in window coordinates
  e2e_origin
  xdotool mousemove $((OX + $1)) $((OY + $2)) click 1
}

# Waits up to 2 s for a command's output to become the wanted text.
wait_for() { # wanted command...
  local want=$1 got i
  shift
  for i in $(seq 1 20); do
    got=$("$@")
    [ "$got" = "$want" ] && return 0
    sleep 0.1
  done
  echo "$* gave '$got', expected '$want'"
  return 1
}

# The close button, and the player's end.
e2e_close() {
  e2e_click 543 20
  e2e_wait_exit
}

e2e_wait_exit() {
  local i
  for i in $(seq 1 50); do
    kill -0 "$PLAYER_PID" 2> /dev/null || { PLAYER_PID=; return 0; }
    sleep 0.1
  done
  echo "the player did not end"; exit 1
}

e2e_setting() { grep -i "^$1=" "$XDG_CONFIG_HOME/tonvikprodx.ini" | head -n 1 | cut -d= -f2- | tr -d '"'; }
