# Shared parts of the whole-process CPU benchmarks (sourced, not run on its own).
# Every program under test runs at the same time, each in its own folder with a
# private home, settings, runtime folder and its own Xvfb (so the X server's
# work can be told apart per program). CPU is read from /proc/<pid>/stat
# (utime + stime, all threads) at the start and the end of a fixed window.

CPU_SETTLE=${CPU_SETTLE:-4}  # start-up left out of the window, seconds
CPU_WINDOW=${CPU_WINDOW:-60} # measured window, seconds
CPU_TICK=$(getconf CLK_TCK)

. "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/lib.sh"

# A benchmark that cannot run says why and does not fail `make bench`.
cpu_skip() { echo "SKIPPED: $*"; exit 0; }

cpu_init() {
  BUILD=$(cd "${1:-build}" 2> /dev/null && pwd) || cpu_skip "no build folder ${1:-build}"
  for tool in Xvfb xdpyinfo sox lame; do
    command -v "$tool" > /dev/null || cpu_skip "$tool is not installed (scripts/install-deps.sh installs it)"
  done
  WORK=$(mktemp -d)
  CPU_PIDS=()
  CPU_XPIDS=()
  CPU_LABELS=()
  trap cpu_cleanup EXIT
  trap 'exit 130' INT TERM
  unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER
}

cpu_cleanup() {
  cpu_end "${CPU_PIDS[@]}"
  cpu_end "${CPU_XPIDS[@]}" # the X servers after their programs
  if [ -n "${CPU_KEEP:-}" ]; then echo "kept $WORK"; else rm -rf "$WORK"; fi
}

cpu_end() { # pids...: TERM, a bounded wait, then KILL
  local p i alive
  [ $# -eq 0 ] && return 0
  kill -TERM "$@" 2> /dev/null
  for i in $(seq 1 30); do
    alive=
    for p in "$@"; do kill -0 "$p" 2> /dev/null && alive=1; done
    [ -z "$alive" ] && break
    sleep 0.1
  done
  kill -KILL "$@" 2> /dev/null
  wait "$@" 2> /dev/null
  return 0
}

# Installs a Debian package for the benchmark only, when its command is missing.
cpu_want() { # command package
  command -v "$1" > /dev/null && return 0
  local sudo=
  [ "$(id -u)" -eq 0 ] || { sudo -n true 2> /dev/null && sudo="sudo -n"; } || return 1
  echo "installing $2 for the benchmark"
  DEBIAN_FRONTEND=noninteractive timeout 600 $sudo apt-get install -y -qq --no-install-recommends "$2" \
    > "$WORK/apt-$2.log" 2>&1 || { tail -n 3 "$WORK/apt-$2.log"; return 1; }
  command -v "$1" > /dev/null
}

# The track every player plays: a tone that lasts beyond the window however the
# starts are spread, with a title longer than any display, so scrolling names
# have something to scroll.
cpu_fixture() {
  FIXTURE="$WORK/Bench Tone.mp3"
  local secs=$((CPU_SETTLE + CPU_WINDOW + 15))
  sox -n -r 44100 -c 2 -b 16 "$WORK/tone.wav" synth "$secs" sine 220-880 vol 0.3 ||
    cpu_skip "sox could not make the test track"
  lame --quiet -b 128 --tt "A long song title that has to scroll along the display" --ta "Bench" \
    "$WORK/tone.wav" "$FIXTURE" || cpu_skip "lame could not encode the test track"
  rm -f "$WORK/tone.wav"
}

# A private folder set for one program: $D/home, config, data, cache, runtime, tmp.
cpu_dirs() { # label
  D="$WORK/$1"
  mkdir -p "$D/home" "$D/config" "$D/data" "$D/cache" "$D/runtime" "$D/tmp"
  chmod 700 "$D/runtime"
}

# Starts an Xvfb on a free display it picks itself and waits until it answers
# a client; sets DISP and XPID. -noreset keeps it from resetting when that
# probe leaves, which would refuse the program connecting next.
cpu_xvfb() { # label
  local fifo="$WORK/$1/xvfb.fd" n="" i
  rm -f "$fifo"
  mkfifo "$fifo" || return 1
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3> "$fifo" > "$WORK/$1/xvfb.log" 2>&1 &
  XPID=$!
  read -r -t 30 n < "$fifo" || true
  rm -f "$fifo"
  if [ -n "$n" ] && kill -0 "$XPID" 2> /dev/null; then
    for i in $(seq 1 100); do
      if DISPLAY=":$n" xdpyinfo > /dev/null 2>&1; then
        CPU_XPIDS+=("$XPID")
        DISP=":$n"
        echo "$DISP" > "$WORK/$1/xdisplay"
        return 0
      fi
      sleep 0.1
    done
  fi
  kill -KILL "$XPID" 2> /dev/null
  wait "$XPID" 2> /dev/null
  return 1
}

# Runs a program on its own Xvfb inside its private folders ($WORK/<label>);
# sets SPID and XPID. cpu_dirs may be called first to put files in place.
cpu_spawn() { # label command args...
  local label=$1
  shift
  cpu_dirs "$label"
  cpu_xvfb "$label" || { echo "$label: Xvfb did not start"; return 1; }
  env HOME="$D/home" XDG_CONFIG_HOME="$D/config" XDG_DATA_HOME="$D/data" XDG_CACHE_HOME="$D/cache" \
    XDG_RUNTIME_DIR="$D/runtime" TMPDIR="$D/tmp" DISPLAY="$DISP" QT_QPA_PLATFORM=xcb \
    "$@" > "$D/log" 2>&1 &
  SPID=$!
  CPU_PIDS+=("$SPID")
}

# As cpu_spawn, and the program takes part in the measurement.
cpu_launch() { # label command args...
  cpu_spawn "$@" || return 1
  CPU_LABELS+=("$1")
  eval "PID_${1//-/_}=$SPID XPID_${1//-/_}=$XPID"
}

# The player in its own program folder with the given settings lines.
cpu_launch_player() { # label "Key=Value ..." [file]
  cpu_dirs "$1"
  e2e_copy_program "$BUILD/tonvikpro" "$BUILD" "$D/prog"
  local kv
  { echo "[config]"; for kv in $2; do echo "${kv%%=*}=\"${kv#*=}\""; done; } > "$D/config/tonvikprodx.ini"
  cpu_launch "$1" env TONVIK_HEADLESS=1 "$D/prog/tonvikpro" ${3:+"$3"}
}

cpu_ticks() { # pid: utime + stime of all its threads, in clock ticks
  [ -r "/proc/$1/stat" ] || { echo -; return; }
  sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'
}

# Whether the process holds the test track open, i.e. is still playing it.
cpu_playing() { # pid
  local f
  for f in /proc/"$1"/fd/*; do
    [ "$(readlink "$f" 2> /dev/null)" = "$FIXTURE" ] && return 0
  done
  return 1
}

# Waits out the start-up, then measures every launched program over the window.
# Sets START_<label>, CPU_<label>, XCPU_<label> (CPU seconds in the window) and
# PLAYED_<label> (1 when the track was open at both ends of the window).
cpu_measure() {
  local l k pid xpid t0
  sleep "$CPU_SETTLE"
  declare -gA A0 X0 P0
  for l in "${CPU_LABELS[@]}"; do
    k=${l//-/_}
    eval "pid=\$PID_$k xpid=\$XPID_$k"
    A0[$k]=$(cpu_ticks "$pid")
    X0[$k]=$(cpu_ticks "$xpid")
    cpu_playing "$pid" && P0[$k]=1 || P0[$k]=0
    eval "START_$k=\$(cpu_secs 0 \"\${A0[$k]}\")"
  done
  [ -n "${CPU_KEEP:-}" ] && cpu_shots settle
  t0=$(date +%s%N)
  echo "measuring ${CPU_WINDOW} s: ${CPU_LABELS[*]}"
  sleep "$CPU_WINDOW"
  for l in "${CPU_LABELS[@]}"; do
    k=${l//-/_}
    eval "pid=\$PID_$k xpid=\$XPID_$k"
    local played=0
    [ "${P0[$k]}" = 1 ] && cpu_playing "$pid" && played=1
    eval "PLAYED_$k=$played"
    eval "CPU_$k=\$(cpu_secs \"\${A0[$k]}\" \"\$(cpu_ticks $pid)\")"
    if ! kill -0 "$pid" 2> /dev/null; then
      wait "$pid" 2> /dev/null
      eval "ENDED_$k=$?"
    fi
    eval "XCPU_$k=\$(cpu_secs \"\${X0[$k]}\" \"\$(cpu_ticks $xpid)\")"
  done
  [ -n "${CPU_KEEP:-}" ] && cpu_shots end
  WALL=$(awk -v a="$t0" -v b="$(date +%s%N)" 'BEGIN {printf "%.1f", (b - a) / 1e9}')
}

# Screenshots of every measured program's display, kept for a look (CPU_KEEP=1).
cpu_shots() { # name
  local l
  command -v import > /dev/null || return 0
  for l in "${CPU_LABELS[@]}"; do
    [ -f "$WORK/$l/xdisplay" ] && DISPLAY=$(cat "$WORK/$l/xdisplay") import -window root "$WORK/$l/$1.png" 2> /dev/null
  done
  return 0
}

cpu_secs() { # ticks-before ticks-after -> seconds, "n/a" when a process was gone
  case "$1$2" in *-*) echo n/a ;; *) awk -v a="$1" -v b="$2" -v t="$CPU_TICK" 'BEGIN {printf "%.2f", (b - a) / t}' ;; esac
}

cpu_pct() { # seconds -> share of one core over the window
  case "$1" in n/a) echo n/a ;; *) awk -v s="$1" -v w="$CPU_WINDOW" 'BEGIN {printf "%.2f %%", 100 * s / w}' ;; esac
}

# One table row: what, CPU s in the window, % of a core, X server CPU s, start-up CPU s.
# A row that should be playing and was not shows n/a and the reason.
cpu_row() { # label caption must-play
  local k=${1//-/_} cpu xcpu st played note=
  eval "cpu=\$CPU_$k xcpu=\$XCPU_$k st=\$START_$k played=\$PLAYED_$k"
  local last
  last=$(grep -v '^ALSA lib' "$WORK/$1/log" 2> /dev/null | tail -n 1 | cut -c1-80)
  if [ "$cpu" = n/a ]; then
    local st
    eval "st=\${ENDED_$k:-?}"
    [ "$st" != "?" ] && [ "$st" -gt 128 ] && st="signal $((st - 128))"
    note=" (the program ended early, exit status $st; log: $last)"
  elif [ "$3" = 1 ] && [ "$played" != 1 ]; then
    note=" (did not play the track; $cpu s used; log: $last)"
    cpu=n/a
    eval "CPU_$k=n/a"
  fi
  printf '| %s | %s | %s | %s | %s |%s\n' "$2" "$cpu" "$(cpu_pct "$cpu")" "$xcpu" "$st" "$note"
}

cpu_header() {
  echo "| What | CPU s in ${CPU_WINDOW} s | share of a core | its Xvfb, CPU s | start-up CPU s |"
  echo "|---|---|---|---|---|"
}

cpu_ratio() { # a b -> a / b, or n/a
  case "$1$2" in *n/a*) echo n/a ;; *) awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "n/a"}' ;; esac
}
