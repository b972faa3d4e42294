#!/usr/bin/env bash
# The player beside its peers in one interleaved batch: start to the first
# window mapped, memory, CPU and wake-ups idle and playing, and the start with
# a 32,766-entry list. Every run has a fresh home and runtime folder and its own
# PulseAudio with a null sink; the window programs run under Xvfb with openbox.
#
#   bench/peers.sh [build-folder] [--install]
#
# --install installs the peers (audacious, qmmp) when missing; without it a
# missing peer is left out. PEERS_RUNS (default 7) measured start runs follow
# one warm-up round; PEERS_ROUNDS (default 3) rounds of PEERS_WINDOW (default
# 20) seconds measure CPU; figures are medians.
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
SETTLE=5
CPU_SETTLE=$SETTLE
CPU_WINDOW=${PEERS_WINDOW:-20}
. "$(dirname "$0")/cpu_common.bash"
cpu_init "$BUILD_ARG"
unset GST_PLUGIN_PATH GST_PLUGIN_SYSTEM_PATH PULSE_SERVER
for tool in openbox pulseaudio gst-play-1.0; do
  command -v "$tool" > /dev/null || cpu_skip "$tool is not installed (scripts/install-deps.sh installs it)"
done
PLAYER=${PEERS_PLAYER:-$BUILD/tonvikpro} # another build of the player to compare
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

# The 32,766-entry list, and a folder of empty programs for the player.
BIGLIST="$WORK/big.m3u"
awk 'BEGIN { print "#EXTM3U"; for (i = 1; i <= 32766; i++) { printf "#EXTINF:180,Artist %d - Title %d\r\nMusic\\Album %d\\Track %05d.mp3\r\n", i, i, i % 500, i } }' > "$BIGLIST"

# One run's world: folders, an X server with a window manager, a sound server.
RUN_N=0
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
    -L "module-native-protocol-unix auth-anonymous=1" -L "module-null-sink sink_name=bench" \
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
}
end_world() {
  cpu_end "$WMPID" "$PAPID"
  cpu_end "$XPID"
  rm -rf "$D/home" "$D/cache"
}

# What each program is started as, in a world made by run_world: sets CMD.
AUD_REG=
prog_cmd() { # program [file]
  case "$1" in
    floor) CMD=("$FLOOR") ;;
    tonvik | tonvik-cold | tonvik-list)
      e2e_copy_program "$PLAYER" "$BUILD" "$D/prog"
      { echo "[config]"; [ -n "${2:-}" ] && echo 'AutoPlay="1"'; } > "$D/config/tonvikprodx.ini"
      CMD=("$D/prog/tonvikpro")
      [ "$1" = tonvik-cold ] && CMD=(env GST_REGISTRY="$D/cache/cold-registry.bin" "$D/prog/tonvikpro")
      [ "$1" = tonvik-list ] && CMD+=("$BIGLIST")
      ;;
    aud | aud-list)
      cp -r "$AUD_REG" "$D/config/"
      CMD=(audacious)
      [ "$1" = aud-list ] && CMD+=("$BIGLIST")
      ;;
    qmmp | qmmp-list)
      mkdir -p "$D/home/.qmmp"
      printf '[Output]\ncurrent_plugin=pulseaudio\n' > "$D/home/.qmmp/qmmprc"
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
# the PulseAudio output, and give every run a copy.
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
  awk -v wanted="gtkui.so=0 qtui.so=0 skins-qt.so=0 skins.so=1 sdlout.so=0 alsa.so=0 pulse_audio.so=1
                qtaudio.so=0 filewriter.so=0 oss4.so=0 jack-ng.so=0 sndio-ng.so=0" '
    BEGIN { n = split(wanted, a, /[ \n]+/); for (i = 1; i <= n; i++) if (split(a[i], kv, "=") == 2) want[kv[1]] = kv[2] }
    /^(transport|playlist|input|effect|output|vis|general|iface) / { cur = $2; sub(/.*\//, "", cur) }
    /^enabled / && (cur in want) { print "enabled " want[cur]; next }
    { print }' "$reg" > "$reg.new" && mv "$reg.new" "$reg"
  rm -f "$D/config/audacious/playlist-state" "$D/config/audacious/playlists/"*
  AUD_REG="$WORK/aud-config"
  cp -r "$D/config/audacious" "$AUD_REG"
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
echo "start: $((RUNS + 1)) rounds of ${START_PROGS[*]}"
for r in $(seq 0 "$RUNS"); do
  for p in "${START_PROGS[@]}"; do
    start_once "$p" 8000
    if [ "$r" = 0 ]; then MAP[$p]= SETTLED[$p]=; fi # the warm-up round is not counted
  done
done
# The peers with the big list, once each (they take seconds to minutes).
[ -n "$have_aud" ] && start_once aud-list 20000
[ -n "$have_qmmp" ] && start_once qmmp-list 20000

median() { # numbers... (-1: not reached) -> median, or n/a
  printf '%s\n' "$@" | awk '$1 >= 0' | sort -g | awk '{a[NR] = $1} END {
    if (NR == 0) print "n/a"; else if (NR % 2) print a[(NR + 1) / 2]; else printf "%.1f\n", (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}

# Idle and playing: every program of a round at once, each in its own world.
declare -A RSS CPU WAKE
rss_kib() { awk '/^VmRSS/ {print $2}' "/proc/$1/status" 2> /dev/null || echo -1; }
wakeups() { # pid: voluntary and forced switches of all threads
  cat /proc/"$1"/task/*/status 2> /dev/null | awk '/^(non)?voluntary_ctxt_switches/ {s += $2} END {print s + 0}'
}
CPU_PROGS=(floor:idle tonvik:idle tonvik:play gst-play:play)
[ -n "$have_aud" ] && CPU_PROGS+=(aud:idle aud:play)
[ -n "$have_qmmp" ] && CPU_PROGS+=(qmmp:idle qmmp:play)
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
  declare -A T0=() W0=()
  for pp in "${!PIDS[@]}"; do
    RSS[$pp]+="$(rss_kib "${PIDS[$pp]}") "
    T0[$pp]=$(cpu_ticks "${PIDS[$pp]}")
    W0[$pp]=$(wakeups "${PIDS[$pp]}")
  done
  echo "round $r: measuring ${CPU_WINDOW} s: ${!PIDS[*]}"
  sleep "$CPU_WINDOW"
  for pp in "${!PIDS[@]}"; do
    pid=${PIDS[$pp]}
    t1=$(cpu_ticks "$pid")
    if [ "$t1" = - ] || { [ "${pp#*:}" = play ] && ! cpu_playing "$pid"; }; then
      CPU[$pp]+="-1 "
      WAKE[$pp]+="-1 "
      continue
    fi
    CPU[$pp]+="$(awk -v a="${T0[$pp]}" -v b="$t1" -v t="$CPU_TICK" -v w="$CPU_WINDOW" 'BEGIN {printf "%.3f", 100 * (b - a) / t / w}') "
    WAKE[$pp]+="$(awk -v a="${W0[$pp]}" -v b="$(wakeups "$pid")" -v w="$CPU_WINDOW" 'BEGIN {printf "%.1f", (b - a) / w}') "
  done
  for pp in "${!PIDS[@]}"; do
    cpu_end "${PIDS[$pp]}"
    read -r WMPID PAPID XPID D <<< "${WORLD[$pp]}"
    end_world
  done
done

# The table, with the ratios the goals are set in.
m() { median ${1:-}; }
ratio() { # a b -> a / b
  awk -v a="$1" -v b="$2" 'BEGIN { if (a == "n/a" || b == "n/a" || b + 0 <= 0) print "n/a"; else printf "%.2f", a / b }'
}
mib() { [ "$1" = n/a ] && echo n/a || awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
diffms() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "n/a" || b == "n/a") print "n/a"; else printf "%.1f", a - b }'; }
cell() { [ -n "${1:-}" ] && echo "$1" || echo n/a; }

t_map=$(m "${MAP[tonvik]}") f_map=$(m "${MAP[floor]}") c_map=$(m "${MAP[tonvik-cold]}")
a_map=$(m "${MAP[aud]:-}") q_map=$(m "${MAP[qmmp]:-}")
t_set=$(m "${SETTLED[tonvik]}") l_set=$(m "${SETTLED[tonvik-list]}")
t_rss=$(mib "$(m "${RSS[tonvik:idle]}")") a_rss=$(mib "$(m "${RSS[aud:idle]:-}")") q_rss=$(mib "$(m "${RSS[qmmp:idle]:-}")")
f_rss=$(mib "$(m "${RSS[floor:idle]}")")
tp_rss=$(mib "$(m "${RSS[tonvik:play]}")") g_rss=$(mib "$(m "${RSS[gst-play:play]}")")
ap_rss=$(mib "$(m "${RSS[aud:play]:-}")") qp_rss=$(mib "$(m "${RSS[qmmp:play]:-}")")
t_cpu=$(m "${CPU[tonvik:play]}") g_cpu=$(m "${CPU[gst-play:play]}")
a_cpu=$(m "${CPU[aud:play]:-}") q_cpu=$(m "${CPU[qmmp:play]:-}")

echo
echo "Batch of $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores, $(uname -r), load $(cut -d' ' -f1-3 /proc/loadavg); medians of $RUNS starts and $ROUNDS x ${CPU_WINDOW} s"
echo
echo "| | Tonvik Pro | Audacious | Qmmp | floor (bare Qt window) | gst-play-1.0 |"
echo "|---|---|---|---|---|---|"
echo "| start to first window mapped, ms | $t_map | $a_map | $q_map | $f_map | |"
echo "| same, cold GStreamer registry, ms | $c_map | | | | |"
f_set=$(m "${SETTLED[floor]}")
echo "| screen settled (first paint done), empty start, ms | $t_set | | | $f_set | |"
echo "| screen settled, 32,766-entry M3U on the command line, ms | $l_set | $(cell "$(m "${SETTLED[aud-list]:-}")") | $(cell "$(m "${SETTLED[qmmp-list]:-}")") | | |"
echo "| memory 5 s after start, idle, MiB | $t_rss | $a_rss | $q_rss | $f_rss | |"
echo "| idle CPU, % of a core | $(m "${CPU[tonvik:idle]}") | $(m "${CPU[aud:idle]:-}") | $(m "${CPU[qmmp:idle]:-}") | $(m "${CPU[floor:idle]}") | |"
echo "| idle wake-ups per second | $(m "${WAKE[tonvik:idle]}") | $(m "${WAKE[aud:idle]:-}") | $(m "${WAKE[qmmp:idle]:-}") | $(m "${WAKE[floor:idle]}") | |"
echo "| CPU playing the MP3 to PulseAudio, % of a core | $t_cpu | $a_cpu | $q_cpu | | $g_cpu |"
echo "| wake-ups per second playing | $(m "${WAKE[tonvik:play]}") | $(m "${WAKE[aud:play]:-}") | $(m "${WAKE[qmmp:play]:-}") | | $(m "${WAKE[gst-play:play]}") |"
echo "| memory playing, MiB | $tp_rss | $ap_rss | $qp_rss | | $g_rss |"
echo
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
goal "playing CPU / gst-play-1.0" "$(ratio "$t_cpu" "$g_cpu")" 1.1
goal "idle CPU, %" "$(m "${CPU[tonvik:idle]}")" 0.2
goal "idle wake-ups per second" "$(m "${WAKE[tonvik:idle]}")" 6
goal "32,766-entry start - empty start, ms" "$(diffms "$l_set" "$t_set")" 60
