#!/usr/bin/env bash
# A 10,000-file tagged folder given on the command line, timed from the start
# of the program until every entry shows its tag title: the player beside
# Audacious. Every run has a fresh home, its own Xvfb with openbox and its own
# session bus; the rounds alternate the programs and the figures are medians.
#
#   bench/titles_vs_audacious.sh [build-folder] [--install]
#
# The player says when the last title is shown (QT_LOGGING_RULES
# "tonvik.titles.info=true"); Audacious is asked with `audtool` every 50 ms:
# the last entry's title, then, once that is the tag's, every title
# (--playlist-display). --install
# installs Audacious (Debian's package) when missing. TITLES_RUNS (default 5)
# measured rounds follow one warm-up round; TITLES_FILES (default 10000).
set -uo pipefail
BUILD_ARG=build
INSTALL=
for a in "$@"; do
  case "$a" in
    --install) INSTALL=1 ;;
    *) BUILD_ARG=$a ;;
  esac
done
RUNS=${TITLES_RUNS:-5}
FILES=${TITLES_FILES:-10000}
LIMIT_MS=120000
. "$(dirname "$0")/cpu_common.bash"
cpu_init "$BUILD_ARG"
for tool in openbox dbus-daemon python3; do
  command -v "$tool" > /dev/null || cpu_skip "$tool is not installed (scripts/install-deps.sh installs it)"
done
PLAYER=$BUILD/tonvikpro
[ -x "$PLAYER" ] || cpu_skip "$PLAYER is not built"
have_aud=
if command -v audacious > /dev/null || { [ -n "$INSTALL" ] && cpu_want audacious audacious; }; then
  have_aud=1
else
  echo "audacious is not installed (bench/titles_vs_audacious.sh --install installs it)"
fi
e2e_tagged_folder "$WORK/music" "$FILES"

now_ms() { date +%s%3N; }

# One run's world: folders, an X server with a window manager, a session bus.
RUN_N=0
run_world() { # label -> D, DISP, XPID, WMPID, BUSPID, RUN_ENV
  RUN_N=$((RUN_N + 1))
  local label="$1-$RUN_N" i
  cpu_dirs "$label"
  cpu_xvfb "$label" || return 1
  DISPLAY=$DISP openbox > "$D/openbox.log" 2>&1 &
  WMPID=$!
  dbus-daemon --session --nofork --nopidfile --print-address=1 > "$D/bus" 2> /dev/null &
  BUSPID=$!
  for i in $(seq 1 50); do
    [ -s "$D/bus" ] && DISPLAY=$DISP xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q window && break
    sleep 0.1
  done
  RUN_ENV=(env HOME="$D/home" XDG_CONFIG_HOME="$D/config" XDG_DATA_HOME="$D/data" XDG_CACHE_HOME="$D/cache"
    XDG_RUNTIME_DIR="$D/runtime" TMPDIR="$D/tmp" DISPLAY="$DISP" QT_QPA_PLATFORM=xcb
    DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$D/bus")")
}
end_world() {
  cpu_end "$WMPID" "$BUSPID"
  cpu_end "$XPID"
  rm -rf "$D/home" "$D/cache"
}

# Milliseconds from the start until the player logs that the last title shows,
# in MS (not printed: a command substitution would lose the run's state).
run_tonvik() {
  MS=-1
  run_world tonvik || return 0
  e2e_copy_program "$PLAYER" "$BUILD" "$D/prog"
  local t0 pid
  t0=$(now_ms)
  "${RUN_ENV[@]}" TONVIK_HEADLESS=1 QT_LOGGING_RULES="tonvik.titles.info=true" \
    "$D/prog/tonvikpro" --enqueue "$WORK/music" > "$D/log" 2>&1 &
  pid=$!
  while [ $(($(now_ms) - t0)) -lt $LIMIT_MS ] && kill -0 "$pid" 2> /dev/null; do
    if grep -q "every title read: $FILES entries" "$D/log"; then
      MS=$(($(now_ms) - t0))
      break
    fi
    sleep 0.01
  done
  cpu_end "$pid"
  end_world
}

# Milliseconds from the start until Audacious's playlist shows every tag title, in MS.
AUD_CONFIG=
run_aud() {
  MS=-1
  run_world aud || return 0
  [ -n "$AUD_CONFIG" ] && cp -r "$AUD_CONFIG" "$D/config/audacious"
  local t0 pid n
  t0=$(now_ms)
  # -e adds without playing: the time is the add's, with no sound device asked for.
  "${RUN_ENV[@]}" audacious -e "$WORK/music" > "$D/log" 2>&1 &
  pid=$!
  while [ $(($(now_ms) - t0)) -lt $LIMIT_MS ] && kill -0 "$pid" 2> /dev/null; do
    # The last entry first: the whole list is asked for only once it has its title.
    n=0
    if "${RUN_ENV[@]}" audtool --playlist-tuple-data title "$FILES" 2> /dev/null | grep -q "Tagged Song"; then
      n=$("${RUN_ENV[@]}" audtool --playlist-display 2> /dev/null | grep -c "Tagged Song [0-9]" || true)
    fi
    if [ "${n:-0}" -ge "$FILES" ]; then
      MS=$(($(now_ms) - t0))
      break
    fi
    sleep 0.05
  done
  # Its plug-in registry, written by the first start, is kept for the later
  # ones; the list it saves at exit is not.
  if [ -z "$AUD_CONFIG" ]; then
    "${RUN_ENV[@]}" audtool --shutdown 2> /dev/null
    sleep 1
  fi
  cpu_end "$pid"
  if [ -z "$AUD_CONFIG" ] && [ -d "$D/config/audacious" ]; then
    rm -rf "$D/config/audacious/playlists" "$D/config/audacious/playlist-state"
    AUD_CONFIG="$WORK/aud-config"
    cp -r "$D/config/audacious" "$AUD_CONFIG"
  fi
  end_world
}

median() { sort -n | awk '{ a[NR] = $1 } END { if (NR == 0) print "n/a"; else print a[int((NR + 1) / 2)] }'; }

echo "warm-up round"
run_tonvik
[ -n "$have_aud" ] && run_aud
T_RUNS=()
A_RUNS=()
for r in $(seq 1 "$RUNS"); do
  run_tonvik
  T_RUNS+=("$MS")
  if [ -n "$have_aud" ]; then
    run_aud
    A_RUNS+=("$MS")
  fi
  echo "round $r: tonvik ${T_RUNS[-1]} ms${have_aud:+, audacious ${A_RUNS[-1]} ms}"
done

echo
echo "Adding a $FILES-file tagged folder until every title shows (ms from the start, median of $RUNS):"
printf '  %-10s %8s   runs: %s\n' tonvik "$(printf '%s\n' "${T_RUNS[@]}" | median)" "${T_RUNS[*]}"
if [ -n "$have_aud" ]; then
  printf '  %-10s %8s   runs: %s\n' audacious "$(printf '%s\n' "${A_RUNS[@]}" | median)" "${A_RUNS[*]}"
fi
