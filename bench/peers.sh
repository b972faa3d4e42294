#!/usr/bin/env bash
# The player beside its peers in one interleaved batch: start to the first
# window mapped, memory, CPU, wake-ups and threads idle and playing, the start
# with a 32,766-entry list, the gap between two tracks of one sine and the time
# a user's Next takes to be heard. Every run has a fresh home and runtime folder
# and its own PulseAudio with a null sink; the window programs run under Xvfb
# with openbox.
#
#   bench/peers.sh [build-folder] [--install]
#
# --install installs the peers (audacious, qmmp) when missing; without it a
# missing peer is left out. PEERS_RUNS (default 7) measured start runs follow
# one warm-up round; PEERS_ROUNDS (default 3) rounds of PEERS_WINDOW (default
# 20) seconds measure CPU; PEERS_TRIALS (default 3) rounds measure the gap and
# the Next; figures are medians. PEERS_PARTS (default "start cpu sound") picks
# the parts to run ("next" alone times only the Next); PEERS_OTHER=<build>/tonvikpro plays a second build beside the
# first in the CPU rounds.
set -uo pipefail
BUILD_ARG=build
INSTALL=
for a in "$@"; do
  case "$a" in
    --install) INSTALL=1 ;;
    *) BUILD_ARG=$a ;;
  esac
done
RUNS=${PEERS_RUNS:-7}
ROUNDS=${PEERS_ROUNDS:-3}
TRIALS=${PEERS_TRIALS:-3}
PARTS=" ${PEERS_PARTS:-start cpu sound} "
part() { [[ $PARTS == *" $1 "* ]]; }
SETTLE=5
CPU_SETTLE=$SETTLE
CPU_WINDOW=${PEERS_WINDOW:-20}
. "$(dirname "$0")/cpu_common.bash"
cpu_init "$BUILD_ARG"
unset GST_PLUGIN_PATH GST_PLUGIN_SYSTEM_PATH PULSE_SERVER
for tool in openbox pulseaudio parec gst-play-1.0 dbus-daemon playerctl flac python3; do
  command -v "$tool" > /dev/null || cpu_skip "$tool is not installed (scripts/install-deps.sh installs it)"
done
PLAYER=${PEERS_PLAYER:-$BUILD/tonvikpro} # another build of the player to compare
OTHER=${PEERS_OTHER:-} # a second build, played beside the first in the CPU rounds
FLOOR=$BUILD/bench/bench_floor
WATCH=$BUILD/bench/startwatch
for f in "$PLAYER" "$FLOOR" "$WATCH"; do
  [ -x "$f" ] || cpu_skip "$f is not built"
done
# The track: a 192 kbit/s MP3 of a song's length (its slider knob moves as a
# song's does), longer than any run.
FIXTURE="$WORK/Bench Tone.mp3"
secs=$((SETTLE + CPU_WINDOW + 15))
[ "$secs" -lt 240 ] && secs=240
sox -n -r 44100 -c 2 -b 16 "$WORK/tone.wav" synth "$secs" sine 220-880 vol 0.3 || cpu_skip "sox could not make the test track"
lame --quiet -b 192 --tt "A long song title that has to scroll along the display" --ta "Bench" \
  "$WORK/tone.wav" "$FIXTURE" || cpu_skip "lame could not encode the test track"
rm -f "$WORK/tone.wav"
have_aud=
have_qmmp=
want_peer() { # command package
  command -v "$1" > /dev/null && return 0
  [ -n "$INSTALL" ] && cpu_want "$1" "$2"
}
want_peer audacious audacious && have_aud=1
want_peer qmmp qmmp && have_qmmp=1
[ -n "$have_aud" ] || echo "audacious is not installed (bench/peers.sh --install installs it)"
[ -n "$have_qmmp" ] || echo "qmmp is not installed (bench/peers.sh --install installs it)"

# GStreamer's plug-in registry, scanned once for the batch (the warm start);
# the cold start points at a file that does not exist yet.
export GST_REGISTRY="$WORK/gst-registry.bin"
gst-inspect-1.0 > /dev/null 2>&1

# The 32,766-entry list: every entry a hard link to one short tone on tmpfs,
# so the peers find the files they are pointed at. "/" separators: the peers
# read "\" as part of a name.
SHM=$(mktemp -d /dev/shm/peers.XXXXXX) || cpu_skip "no folder on /dev/shm"
trap 'rm -rf "$SHM"; cpu_cleanup' EXIT
BIGLIST="$SHM/big.m3u"
sox -n -r 44100 -c 2 -b 16 "$SHM/short.wav" synth 1 sine 440 vol 0.3 &&
  lame --quiet -b 192 "$SHM/short.wav" "$SHM/short.mp3" || cpu_skip "could not make the list's track"
python3 - "$SHM" > "$BIGLIST" << 'EOF' || cpu_skip "could not link the list's files"
import os, sys
top = sys.argv[1]
out = ["#EXTM3U"]
for i in range(1, 32767):
    name = "Music/Album %d/Track %05d.mp3" % (i % 500, i)
    os.makedirs(os.path.dirname(os.path.join(top, name)), exist_ok=True)
    os.link(os.path.join(top, "short.mp3"), os.path.join(top, name))
    out += ["#EXTINF:180,Artist %d - Title %d" % (i, i), name]
sys.stdout.write("\r\n".join(out) + "\r\n")
EOF

# One run's world: folders, an X server with a window manager, a sound server.
RUN_N=0
# WORLD_BUS=1 adds a private session bus (the media controls).
run_world() { # label -> D, DISP, XPID, WMPID, PAPID, RUN_ENV
  RUN_N=$((RUN_N + 1))
  local label="$1-$RUN_N"
  cpu_dirs "$label"
  cpu_xvfb "$label" || return 1
  DISPLAY=$DISP openbox > "$D/openbox.log" 2>&1 &
  WMPID=$!
  CPU_XPIDS+=("$WMPID")
  XDG_RUNTIME_DIR="$D/runtime" HOME="$D/home" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --log-target=file:"$D/pulse.log" \
    -L "module-native-protocol-unix auth-anonymous=1" -L "module-null-sink sink_name=bench rate=44100 channels=2" \
    > /dev/null 2>&1 &
  PAPID=$!
  CPU_XPIDS+=("$PAPID")
  local i
  for i in $(seq 1 50); do
    [ -S "$D/runtime/pulse/native" ] && DISPLAY=$DISP xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q window && break
    sleep 0.1
  done
  sleep 0.2 # the window manager's own start-up maps nothing more
  RUN_ENV=(env HOME="$D/home" XDG_CONFIG_HOME="$D/config" XDG_DATA_HOME="$D/data" XDG_CACHE_HOME="$D/cache"
    XDG_RUNTIME_DIR="$D/runtime" TMPDIR="$D/tmp" DISPLAY="$DISP" QT_QPA_PLATFORM=xcb)
  BUSPID=
  if [ -n "${WORLD_BUS:-}" ]; then
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$D/runtime/bus" > /dev/null 2>&1 &
    BUSPID=$!
    CPU_XPIDS+=("$BUSPID")
    for i in $(seq 1 50); do [ -S "$D/runtime/bus" ] && break; sleep 0.05; done
    RUN_ENV+=(DBUS_SESSION_BUS_ADDRESS="unix:path=$D/runtime/bus")
  fi
}
end_world() {
  cpu_end "$WMPID" "$PAPID" ${BUSPID:-}
  cpu_end "$XPID"
  rm -rf "$D/home" "$D/cache"
}

# What each program is started as, in a world made by run_world: sets CMD.
AUD_REG=
prog_cmd() { # program [file]
  case "$1" in
    floor) CMD=("$FLOOR") ;;
    tonvik | tonvik-cold | tonvik-list | other)
      if [ "$1" = other ]; then
        e2e_copy_program "$OTHER" "$(dirname "$OTHER")" "$D/prog"
      else
        e2e_copy_program "$PLAYER" "$BUILD" "$D/prog"
      fi
      { echo "[config]"; [ -n "${2:-}" ] && echo 'AutoPlay="1"'; } > "$D/config/tonvikprodx.ini"
      CMD=("$D/prog/tonvikpro")
      [ "$1" = tonvik-cold ] && CMD=(env GST_REGISTRY="$D/cache/cold-registry.bin" "$D/prog/tonvikpro")
      [ "$1" = tonvik-list ] && CMD+=("$BIGLIST")
      ;;
    aud | aud-list)
      cp -r "$AUD_REG${WORLD_BUS:+-bus}" "$D/config/audacious"
      CMD=(audacious)
      [ "$1" = aud-list ] && CMD+=("$BIGLIST")
      ;;
    qmmp | qmmp-list)
      mkdir -p "$D/home/.qmmp"
      printf '[Output]\ncurrent_plugin=pulse\n' > "$D/home/.qmmp/qmmprc"
      # Qt's settings file keeps a group named General as [%General].
      [ -n "${WORLD_BUS:-}" ] && printf '[%%General]\nenabled_plugins=mpris\n' >> "$D/home/.qmmp/qmmprc"
      CMD=(qmmp)
      [ "$1" = qmmp-list ] && CMD+=("$BIGLIST")
      ;;
    gst-play) CMD=(gst-play-1.0 --no-interactive -q) ;;
  esac
  [ -n "${2:-}" ] && [ "$1" != tonvik-list ] && CMD+=("$2")
  return 0
}

# Audacious picks its interface and output from a plug-in registry its first
# start writes: write it once, then choose the classic skinned interface and
# the PulseAudio output, and give every run a copy (with the media controls on
# where there is a bus).
aud_enable() { # registry "plugin.so=0|1 ..."
  awk -v wanted="$2" '
    BEGIN { n = split(wanted, a, /[ \n]+/); for (i = 1; i <= n; i++) if (split(a[i], kv, "=") == 2) want[kv[1]] = kv[2] }
    /^(transport|playlist|input|effect|output|vis|general|iface) / { cur = $2; sub(/.*\//, "", cur) }
    /^enabled / && (cur in want) { print "enabled " want[cur]; next }
    { print }' "$1" > "$1.new" && mv "$1.new" "$1"
}
aud_prepare() {
  run_world aud-first || return 1
  "${RUN_ENV[@]}" audacious > "$D/log" 2>&1 &
  local pid=$! reg="$D/config/audacious/plugin-registry" i
  for i in $(seq 1 100); do
    [ -s "$reg" ] && grep -q 'skins.so' "$reg" && break
    sleep 0.1
  done
  sleep 0.5
  cpu_end "$pid"
  [ -s "$reg" ] || { end_world; return 1; }
  aud_enable "$reg" "gtkui.so=0 qtui.so=0 skins-qt.so=0 skins.so=1 sdlout.so=0 alsa.so=0 pulse_audio.so=1
                qtaudio.so=0 filewriter.so=0 oss4.so=0 jack-ng.so=0 sndio-ng.so=0"
  rm -f "$D/config/audacious/playlist-state" "$D/config/audacious/playlists/"*
  AUD_REG="$WORK/aud-config"
  cp -r "$D/config/audacious" "$AUD_REG"
  cp -r "$D/config/audacious" "$AUD_REG-bus"
  aud_enable "$AUD_REG-bus/plugin-registry" "mpris2.so=1"
  end_world
}
if [ -n "$have_aud" ] && ! aud_prepare; then
  have_aud=
  echo "audacious: its first start wrote no plug-in registry"
fi

# A starting Qmmp hands its arguments to any Qmmp listening on a fixed socket.
QMMP_SOCK=/tmp/qmmp.sock.$(id -u)
if [ -n "$have_qmmp" ] && [ -S "$QMMP_SOCK" ]; then
  if ss -xl 2> /dev/null | grep -qF " $QMMP_SOCK "; then
    have_qmmp=
    echo "qmmp: a Qmmp is already running for this user (close it to measure Qmmp)"
  else
    rm -f "$QMMP_SOCK"
  fi
fi

declare -A MAP SETTLED
# One start: the time to the first window mapped and to the last screen change
# before 300 ms without any (the list shown), then the program ends.
start_once() { # program timeout-ms
  run_world "$1" || return 1
  prog_cmd "$1"
  local out map settled pid
  out=$(STARTWATCH_LOG="$D/log" "${RUN_ENV[@]}" "$WATCH" 300 "$2" "${CMD[@]}")
  read -r map settled pid <<< "$out"
  cpu_end "$pid"
  [ "$1" = qmmp ] || [ "$1" = qmmp-list ] && rm -f "$QMMP_SOCK"
  end_world
  MAP[$1]+="$map "
  SETTLED[$1]+="$settled "
}

START_PROGS=(floor tonvik tonvik-cold tonvik-list)
[ -n "$have_aud" ] && START_PROGS+=(aud)
[ -n "$have_qmmp" ] && START_PROGS+=(qmmp)
part start || RUNS=-1
echo "start: $((RUNS + 1)) rounds of ${START_PROGS[*]}"
for r in $(seq 0 "$RUNS"); do
  for p in "${START_PROGS[@]}"; do
    start_once "$p" 8000
    if [ "$r" = 0 ]; then MAP[$p]= SETTLED[$p]=; fi # the warm-up round is not counted
  done
done
# The peers with the big list, once each (they take seconds to minutes).
part start && [ -n "$have_aud" ] && start_once aud-list 20000
part start && [ -n "$have_qmmp" ] && start_once qmmp-list 20000

median() { # numbers... (-1: not reached) -> median, or n/a
  printf '%s\n' "$@" | awk '$1 >= 0' | sort -g | awk '{a[NR] = $1} END {
    if (NR == 0) print "n/a"; else if (NR % 2) print a[(NR + 1) / 2]; else printf "%.1f\n", (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}

# Idle and playing: every program of a round at once, each in its own world.
declare -A RSS CPU WAKE THREADS SERVER TASKS
rss_kib() { awk '/^VmRSS/ {print $2}' "/proc/$1/status" 2> /dev/null || echo -1; }
wakeups() { # pid: voluntary and forced switches of all threads
  cat /proc/"$1"/task/*/status 2> /dev/null | awk '/^(non)?voluntary_ctxt_switches/ {s += $2} END {print s + 0}'
}
threads() { awk '/^Threads/ {print $2}' "/proc/$1/status" 2> /dev/null || echo -1; }
# Every thread: "tid name cpu-ns switches", for the per-thread table.
task_snap() { # pid
  local t
  for t in /proc/"$1"/task/*; do
    awk -v tid="${t##*/}" -v name="$(tr ' ' _ < "$t/comm" 2> /dev/null)" \
      'FILENAME ~ /schedstat$/ { ns = $1 }
       /^(non)?voluntary_ctxt_switches/ { sw += $2 }
       END { if (name != "") print tid, name, ns, sw }' "$t/schedstat" "$t/status" 2> /dev/null
  done
}
# The threads alive at both ends, summed by name: "name count ticks switches".
task_diff() { # before after
  awk 'NR == FNR { t[$1] = $3; w[$1] = $4; next }
       ($1 in t) { n[$2]++; c[$2] += $3 - t[$1]; s[$2] += $4 - w[$1] }
       END { for (k in n) print k, n[k], c[k], s[k] }' <(echo "$1") <(echo "$2")
}
CPU_PROGS=(floor:idle tonvik:idle tonvik:play gst-play:play)
[ -n "$have_aud" ] && CPU_PROGS+=(aud:idle aud:play)
[ -n "$have_qmmp" ] && CPU_PROGS+=(qmmp:idle qmmp:play)
[ -n "$OTHER" ] && CPU_PROGS+=(other:play)
part cpu || ROUNDS=0
for r in $(seq 1 "$ROUNDS"); do
  declare -A PIDS=() WORLD=()
  for pp in "${CPU_PROGS[@]}"; do
    p=${pp%%:*}
    run_world "$p" || continue
    if [ "${pp#*:}" = play ]; then prog_cmd "$p" "$FIXTURE"; else prog_cmd "$p"; fi
    "${RUN_ENV[@]}" "${CMD[@]}" > "$D/log" 2>&1 &
    PIDS[$pp]=$!
    CPU_PIDS+=("$!")
    WORLD[$pp]="$WMPID $PAPID $XPID $D"
    if [ "$p" = qmmp ]; then # keep the next Qmmp from handing over to this one
      for i in $(seq 1 50); do [ -S "$QMMP_SOCK" ] && break; sleep 0.1; done
      mv "$QMMP_SOCK" "$D/qmmp.sock" 2> /dev/null
    fi
  done
  sleep "$SETTLE"
  declare -A T0=() W0=() S0=() K0=()
  for pp in "${!PIDS[@]}"; do
    RSS[$pp]+="$(rss_kib "${PIDS[$pp]}") "
    T0[$pp]=$(cpu_ticks "${PIDS[$pp]}")
    W0[$pp]=$(wakeups "${PIDS[$pp]}")
    read -r _ pa _ _ <<< "${WORLD[$pp]}"
    S0[$pp]=$(cpu_ticks "$pa")
    K0[$pp]=$(task_snap "${PIDS[$pp]}")
  done
  echo "round $r: measuring ${CPU_WINDOW} s: ${!PIDS[*]}"
  sleep "$CPU_WINDOW"
  for pp in "${!PIDS[@]}"; do
    pid=${PIDS[$pp]}
    t1=$(cpu_ticks "$pid")
    if [ "$t1" = - ] || { [ "${pp#*:}" = play ] && ! cpu_playing "$pid"; }; then
      CPU[$pp]+="-1 "
      WAKE[$pp]+="-1 "
      THREADS[$pp]+="-1 "
      SERVER[$pp]+="-1 "
      continue
    fi
    THREADS[$pp]+="$(threads "$pid") "
    TASKS[$pp]+="$(task_diff "${K0[$pp]}" "$(task_snap "$pid")")"$'\n'
    read -r _ pa _ _ <<< "${WORLD[$pp]}"
    SERVER[$pp]+="$(awk -v a="${S0[$pp]}" -v b="$(cpu_ticks "$pa")" -v t="$CPU_TICK" -v w="$CPU_WINDOW" 'BEGIN {printf "%.3f", 100 * (b - a) / t / w}') "
    CPU[$pp]+="$(awk -v a="${T0[$pp]}" -v b="$t1" -v t="$CPU_TICK" -v w="$CPU_WINDOW" 'BEGIN {printf "%.3f", 100 * (b - a) / t / w}') "
    WAKE[$pp]+="$(awk -v a="${W0[$pp]}" -v b="$(wakeups "$pid")" -v w="$CPU_WINDOW" 'BEGIN {printf "%.1f", (b - a) / w}') "
  done
  for pp in "${!PIDS[@]}"; do
    cpu_end "${PIDS[$pp]}"
    read -r WMPID PAPID XPID D <<< "${WORLD[$pp]}"
    end_world
  done
done

# The gap between two tracks: one 440 Hz sine of 3 s split in two at sample 75,000 (not
# at a zero crossing), played as a list of two while the sink's monitor is
# recorded; tests/e2e/sound_check.py finds the longest silence between the
# first and the last sound. gst-play-1.0 is given --gapless.
SOUND_CHECK=$(cd "$(dirname "$0")/../tests/e2e" && pwd)/sound_check.py
NEXT_HEARD=$(cd "$(dirname "$0")" && pwd)/next_heard.py
sox -n -r 44100 -c 2 -b 16 "$SHM/whole.wav" synth 3 sine 440 vol 0.3 &&
  sox "$SHM/whole.wav" "$SHM/gap-a.wav" trim 0 75000s && sox "$SHM/whole.wav" "$SHM/gap-b.wav" trim 75000s &&
  flac --silent -f "$SHM/gap-a.wav" "$SHM/gap-b.wav" &&
  lame --quiet -b 192 "$SHM/gap-a.wav" "$SHM/gap-a.mp3" && lame --quiet -b 192 "$SHM/gap-b.wav" "$SHM/gap-b.mp3" ||
  cpu_skip "could not make the gap tracks"
# The Next: 30 s of 440 Hz, then 30 s of 1760 Hz, as 192 kbit/s MP3s.
sox -n -r 44100 -c 2 -b 16 "$SHM/next-a.wav" synth 30 sine 440 vol 0.3 &&
  sox -n -r 44100 -c 2 -b 16 "$SHM/next-b.wav" synth 30 sine 1760 vol 0.3 &&
  lame --quiet -b 192 "$SHM/next-a.wav" "$SHM/next-a.mp3" && lame --quiet -b 192 "$SHM/next-b.wav" "$SHM/next-b.mp3" ||
  cpu_skip "could not make the Next tracks"
for x in gap-a.flac gap-b.flac gap-a.mp3 gap-b.mp3 next-a.mp3 next-b.mp3; do echo "$SHM/$x"; done > "$SHM/all"
grep 'gap-.\.flac' "$SHM/all" > "$SHM/gap-flac.m3u"
grep 'gap-.\.mp3' "$SHM/all" > "$SHM/gap-mp3.m3u"
grep 'next-' "$SHM/all" > "$SHM/next.m3u"

# A program in a fresh world playing a list of two: sets CMD.
pair_cmd() { # program list first second
  case "$1" in
    tonvik) prog_cmd tonvik "$2" ;;
    gst-play) CMD=(gst-play-1.0 --no-interactive -q --gapless "$3" "$4") ;;
    *) prog_cmd "$1" "$3" && CMD+=("$4") ;;
  esac
}
declare -A GAP JUMP NEXT NEXT_RESPONSE NEXT_AFTER
gap_once() { # program format
  run_world "$1-gap" || return 1
  pair_cmd "$1" "$SHM/gap-$2.m3u" "$SHM/gap-a.$2" "$SHM/gap-b.$2"
  "${RUN_ENV[@]}" timeout 7 parec --device=bench.monitor --raw --format=s16le --channels=2 --rate=44100 \
    --latency-msec=10 > "$D/heard.raw" 2> /dev/null &
  local rec=$! pid out span
  sleep 0.3
  "${RUN_ENV[@]}" "${CMD[@]}" > "$D/log" 2>&1 &
  pid=$!
  wait "$rec"
  cpu_end "$pid"
  [ "$1" = qmmp ] && rm -f "$QMMP_SOCK"
  # Both tracks heard: the sound spans the whole sine.
  span=$(python3 -c 'import sys, array
a = array.array("h"); a.frombytes(open(sys.argv[1], "rb").read()); a = a[::2]
i = [k for k in range(len(a)) if abs(a[k]) > 64]
print("%.2f" % ((i[-1] - i[0]) / 44100 if i else 0))' "$D/heard.raw")
  out=$(python3 "$SOUND_CHECK" gaps "$D/heard.raw" --hz 440)
  echo "gap $1 $2: $out (sound for $span s)" >> "$WORK/gaps.log"
  if awk -v s="$span" 'BEGIN { exit !(s >= 2.9) }' && [ -n "$out" ]; then
    read -r g _ j a <<< "$out"
    GAP[$1-$2]+="$g "
    JUMP[$1-$2]+="$(awk -v j="$j" -v a="$a" 'BEGIN {printf "%.2f", j / a}') "
  else
    GAP[$1-$2]+="-1 "
  fi
  end_world
}
# A user's Next: once the first tone has been heard for a second, playerctl
# next; the time until the response (the old tone fades or stops) and until
# the second tone reaches the sink's monitor, and from the old tone's end to
# the new one.
next_once() { # program
  WORLD_BUS=1 run_world "$1-next" || return 1
  WORLD_BUS=1 pair_cmd "$1" "$SHM/next.m3u" "$SHM/next-a.mp3" "$SHM/next-b.mp3"
  "${RUN_ENV[@]}" "${CMD[@]}" > "$D/log" 2>&1 &
  local pid=$! out heard after response
  out=$("${RUN_ENV[@]}" python3 "$NEXT_HEARD" bench.monitor 440 1760 -- playerctl next)
  echo "next $1: $out" >> "$WORK/gaps.log"
  cpu_end "$pid"
  [ "$1" = qmmp ] && rm -f "$QMMP_SOCK"
  read -r response heard after <<< "$out"
  for v in response heard after; do
    [ "${!v:-n/a}" = n/a ] && printf -v "$v" '%s' -1
  done
  NEXT[$1]+="$heard "
  NEXT_RESPONSE[$1]+="$response "
  NEXT_AFTER[$1]+="$after "
  end_world
}
GAP_PROGS=(tonvik gst-play)
NEXT_PROGS=(tonvik)
[ -n "$have_aud" ] && GAP_PROGS+=(aud) && NEXT_PROGS+=(aud)
[ -n "$have_qmmp" ] && GAP_PROGS+=(qmmp) && NEXT_PROGS+=(qmmp)
part sound || part next || TRIALS=0
echo "gap and Next: $TRIALS rounds of ${GAP_PROGS[*]}"
for r in $(seq 1 "$TRIALS"); do
  for p in "${GAP_PROGS[@]}"; do
    part sound || break
    gap_once "$p" flac
    gap_once "$p" mp3
  done
  for p in "${NEXT_PROGS[@]}"; do next_once "$p"; done
done

# The table, with the ratios the goals are set in.
m() { median ${1:-}; }
ratio() { # a b -> a / b
  awk -v a="$1" -v b="$2" 'BEGIN { if (a == "n/a" || b == "n/a" || b + 0 <= 0) print "n/a"; else printf "%.2f", a / b }'
}
mib() { [ "$1" = n/a ] && echo n/a || awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
diffms() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "n/a" || b == "n/a") print "n/a"; else printf "%.1f", a - b }'; }
cell() { [ -n "${1:-}" ] && echo "$1" || echo n/a; }
# A big list's start that still changed the screen at the 20 s limit.
listcell() { awk -v v="$(cell "${1:-}")" 'BEGIN { if (v != "n/a" && v + 300 > 20000) print "still changing at 20 s"; else print v }'; }

t_map=$(m "${MAP[tonvik]:-}") f_map=$(m "${MAP[floor]:-}") c_map=$(m "${MAP[tonvik-cold]:-}")
a_map=$(m "${MAP[aud]:-}") q_map=$(m "${MAP[qmmp]:-}")
t_set=$(m "${SETTLED[tonvik]:-}") l_set=$(m "${SETTLED[tonvik-list]:-}")
t_rss=$(mib "$(m "${RSS[tonvik:idle]:-}")") a_rss=$(mib "$(m "${RSS[aud:idle]:-}")") q_rss=$(mib "$(m "${RSS[qmmp:idle]:-}")")
f_rss=$(mib "$(m "${RSS[floor:idle]:-}")")
tp_rss=$(mib "$(m "${RSS[tonvik:play]:-}")") g_rss=$(mib "$(m "${RSS[gst-play:play]:-}")")
ap_rss=$(mib "$(m "${RSS[aud:play]:-}")") qp_rss=$(mib "$(m "${RSS[qmmp:play]:-}")")
t_cpu=$(m "${CPU[tonvik:play]:-}") g_cpu=$(m "${CPU[gst-play:play]:-}")
a_cpu=$(m "${CPU[aud:play]:-}") q_cpu=$(m "${CPU[qmmp:play]:-}")

echo
echo "Batch of $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores, $(uname -r), load $(cut -d' ' -f1-3 /proc/loadavg); medians of $RUNS starts and $ROUNDS x ${CPU_WINDOW} s"
echo
echo "| | Tonvik Pro | Audacious | Qmmp | floor (bare Qt window) | gst-play-1.0 |"
echo "|---|---|---|---|---|---|"
echo "| start to first window mapped, ms | $t_map | $a_map | $q_map | $f_map | |"
echo "| same, cold GStreamer registry, ms | $c_map | | | | |"
f_set=$(m "${SETTLED[floor]:-}")
echo "| screen settled (first paint done), empty start, ms | $t_set | | | $f_set | |"
echo "| screen settled, 32,766-entry M3U on the command line, ms | $l_set | $(listcell "$(m "${SETTLED[aud-list]:-}")") | $(listcell "$(m "${SETTLED[qmmp-list]:-}")") | | |"
echo "| memory 5 s after start, idle, MiB | $t_rss | $a_rss | $q_rss | $f_rss | |"
echo "| idle CPU, % of a core | $(m "${CPU[tonvik:idle]:-}") | $(m "${CPU[aud:idle]:-}") | $(m "${CPU[qmmp:idle]:-}") | $(m "${CPU[floor:idle]:-}") | |"
echo "| idle wake-ups per second | $(m "${WAKE[tonvik:idle]:-}") | $(m "${WAKE[aud:idle]:-}") | $(m "${WAKE[qmmp:idle]:-}") | $(m "${WAKE[floor:idle]:-}") | |"
echo "| CPU playing the MP3 to PulseAudio, % of a core | $t_cpu | $a_cpu | $q_cpu | | $g_cpu |"
echo "| wake-ups per second playing | $(m "${WAKE[tonvik:play]:-}") | $(m "${WAKE[aud:play]:-}") | $(m "${WAKE[qmmp:play]:-}") | | $(m "${WAKE[gst-play:play]:-}") |"
echo "| memory playing, MiB | $tp_rss | $ap_rss | $qp_rss | | $g_rss |"
echo "| threads playing | $(m "${THREADS[tonvik:play]:-}") | $(m "${THREADS[aud:play]:-}") | $(m "${THREADS[qmmp:play]:-}") | | $(m "${THREADS[gst-play:play]:-}") |"
echo "| its PulseAudio server playing, % of a core | $(m "${SERVER[tonvik:play]:-}") | $(m "${SERVER[aud:play]:-}") | $(m "${SERVER[qmmp:play]:-}") | | $(m "${SERVER[gst-play:play]:-}") |"
gapcell() { # program
  local f=$(m "${GAP[$1-flac]:-}") mp=$(m "${GAP[$1-mp3]:-}")
  echo "$f / $mp"
}
jumpcell() { echo "$(m "${JUMP[$1-flac]:-}") / $(m "${JUMP[$1-mp3]:-}")"; }
echo "| gap between two tracks of one sine (FLAC / MP3), ms | $(gapcell tonvik) | $(gapcell aud) | $(gapcell qmmp) | | $(gapcell gst-play) |"
echo "| largest step / a sine's (FLAC / MP3; above 1 is a click) | $(jumpcell tonvik) | $(jumpcell aud) | $(jumpcell qmmp) | | $(jumpcell gst-play) |"
t_next=$(m "${NEXT[tonvik]:-}") a_next=$(m "${NEXT[aud]:-}") t_after=$(m "${NEXT_AFTER[tonvik]:-}")
echo "| a user's Next (playerctl) until the response is heard (the old tone fades or stops), ms | $(m "${NEXT_RESPONSE[tonvik]:-}") | $(m "${NEXT_RESPONSE[aud]:-}") | $(m "${NEXT_RESPONSE[qmmp]:-}") | | |"
echo "| a user's Next until the new tone is heard, ms | $t_next | $a_next | $(m "${NEXT[qmmp]:-}") | | |"
echo "| from the old tone's end to the new tone, ms | $t_after | $(m "${NEXT_AFTER[aud]:-}") | $(m "${NEXT_AFTER[qmmp]:-}") | | |"
echo
echo "Per thread, playing (summed by thread name over the rounds; threads alive for a whole window):"
echo
echo "| program | thread | threads | % of a core | wake-ups per second |"
echo "|---|---|---|---|---|"
for pp in tonvik:play other:play gst-play:play aud:play qmmp:play; do
  [ -n "${TASKS[$pp]:-}" ] || continue
  printf '%s' "${TASKS[$pp]:-}" | awk -v prog="${pp%%:*}" -v w="$CPU_WINDOW" -v r="$ROUNDS" '
    NF == 4 { n[$1] += $2; c[$1] += $3; s[$1] += $4; rounds[$1]++ }
    END { for (k in n) printf "%s %s %.1f %.3f %.1f\n", prog, k, n[k] / rounds[k], 100 * c[k] / 1e9 / w / rounds[k], s[k] / w / rounds[k] }' |
    sort -k4,4gr | awk '{ printf "| %s | %s | %s | %s | %s |\n", $1, $2, $3, $4, $5 }'
done
if [ -n "$OTHER" ]; then
  o_cpu=$(m "${CPU[other:play]:-}") o_wake=$(m "${WAKE[other:play]:-}")
  echo "$OTHER, playing: $o_cpu % of a core ($(ratio "$o_cpu" "$g_cpu")x gst-play-1.0), $o_wake wake-ups per second ($(ratio "$o_wake" "$(m "${WAKE[gst-play:play]:-}")")x), $(m "${THREADS[other:play]:-}") threads"
  echo
fi
echo "| Goal | Measured | Met |"
echo "|---|---|---|"
goal() { # what value limit
  local met=n/a
  [ "$2" != n/a ] && met=$(awk -v v="$2" -v l="$3" 'BEGIN {print (v <= l) ? "yes" : "no"}')
  echo "| $1 <= $3 | $2 | $met |"
}
goal "start / Audacious" "$(ratio "$t_map" "$a_map")" 0.55
goal "start / floor" "$(ratio "$t_map" "$f_map")" 1.15
echo "| (screen settled / floor's, for comparison) | $(ratio "$t_set" "$f_set") | |"
goal "cold start / warm start" "$(ratio "$c_map" "$t_map")" 1.2
goal "idle memory / Audacious" "$(ratio "$t_rss" "$a_rss")" 1.1
goal "playing memory - gst-play-1.0, MiB" "$(awk -v a="$tp_rss" -v b="$g_rss" 'BEGIN { if (a == "n/a" || b == "n/a") print "n/a"; else printf "%.1f", a - b }')" 15
goal "playing CPU / gst-play-1.0" "$(ratio "$t_cpu" "$g_cpu")" 1.2
goal "playing wake-ups / gst-play-1.0" "$(ratio "$(m "${WAKE[tonvik:play]:-}")" "$(m "${WAKE[gst-play:play]:-}")")" 1.3
goal "Next heard / Audacious's" "$(ratio "$t_next" "$a_next")" 1.0
goal "Next: old tone's end to new tone / Audacious's whole Next" "$(ratio "$t_after" "$a_next")" 1.0
goal "gap between two FLAC tracks, ms" "$(m "${GAP[tonvik-flac]:-}")" 1
goal "gap between two MP3 tracks, ms" "$(m "${GAP[tonvik-mp3]:-}")" 5
goal "idle CPU, %" "$(m "${CPU[tonvik:idle]:-}")" 0.2
goal "idle wake-ups per second" "$(m "${WAKE[tonvik:idle]:-}")" 6
goal "32,766-entry start - empty start, ms" "$(diffms "$l_set" "$t_set")" 60
