#!/usr/bin/env bash
# Long run: the player auto-advances through a playlist of short generated MP3s
# (headless sinks, its own Xvfb) while RSS, open fds and threads are sampled
# from /proc. Prints a table of the samples and the change from start to end,
# so a slow leak shows as a figure that keeps rising instead of levelling off.
#   bench/soak.sh [build] ; SOAK_MINUTES (30), SOAK_TRACKS (200), SOAK_TRACK_SECONDS (10),
#   SOAK_SAMPLE (60 s between samples)
set -uo pipefail
. "$(dirname "$0")/cpu_common.bash"
cpu_init "${1:-build}"
[ -x "$BUILD/tonvikpro" ] || cpu_skip "$BUILD/tonvikpro is not built"

MINUTES=${SOAK_MINUTES:-30}
TRACKS=${SOAK_TRACKS:-200}
SECS=${SOAK_TRACK_SECONDS:-10}
SAMPLE=${SOAK_SAMPLE:-60}

mkdir -p "$WORK/tracks"
for i in $(seq 1 "$TRACKS"); do
  f=$(printf '%s/tracks/Soak %03d.mp3' "$WORK" "$i")
  sox -n -r 22050 -c 2 -b 16 -t wav - synth "$SECS" sine $((200 + i * 3)) vol 0.3 2> /dev/null |
    lame --quiet -b 64 --tt "Soak track $i" --ta "Bench" - "$f" || cpu_skip "sox/lame could not make the tracks"
  echo "$f" >> "$WORK/tracks/soak.m3u"
done

cpu_launch_player player "AutoPlay=1" "$WORK/tracks/soak.m3u"
PID=$PID_player

status() { awk -v k="$1:" '$1 == k {print $2}' "/proc/$PID/status" 2> /dev/null; }
current() { # the track the player holds open, or -
  local f t
  for f in /proc/"$PID"/fd/*; do
    t=$(readlink "$f" 2> /dev/null) || continue
    case "$t" in */tracks/Soak*.mp3) basename "$t" .mp3 | sed 's/Soak //'; return ;; esac
  done
  echo -
}
sample() { # seconds since the first sample
  local fds
  fds=$(ls "/proc/$PID/fd" 2> /dev/null | wc -l)
  printf '| %d:%02d | %s | %s | %s | %s | %s |\n' $(($1 / 60)) $(($1 % 60)) "$(status VmRSS)" "$(status RssAnon)" "$fds" \
    "$(status Threads)" "$(current)"
}

sleep 10 # start-up and the first track
kill -0 "$PID" 2> /dev/null || { echo "the player ended at start"; tail "$WORK/player/log"; exit 1; }
echo "Soak: $TRACKS tracks of $SECS s, $MINUTES min, auto-advance, headless sinks"
# RssAnon (the heap and other private memory) is what a leak grows; the rest of
# RSS is mapped files the kernel may drop and read again under memory pressure.
echo "| time | RSS kB | of it anonymous, kB | fds | threads | track |"
echo "|---|---|---|---|---|---|"
START_RSS=$(status VmRSS) START_ANON=$(status RssAnon) START_FDS=$(ls "/proc/$PID/fd" | wc -l) START_THR=$(status Threads)
sample 0
end=$(($(date +%s) + MINUTES * 60))
t0=$(date +%s)
while [ "$(date +%s)" -lt "$end" ]; do
  sleep "$SAMPLE"
  kill -0 "$PID" 2> /dev/null || { echo "the player ended during the soak"; tail "$WORK/player/log"; exit 1; }
  sample $(($(date +%s) - t0))
  # The first sample after start-up is the base of the per-track figure: the
  # first tracks also fill caches that are made once.
  if [ -z "${BASE_TRACK:-}" ]; then
    BASE_TRACK=$(current) BASE_ANON=$(status RssAnon)
    [ "$BASE_TRACK" = - ] && BASE_TRACK=
  fi
done
END_RSS=$(status VmRSS) END_ANON=$(status RssAnon) END_FDS=$(ls "/proc/$PID/fd" | wc -l) END_THR=$(status Threads)
echo
echo "start: RSS $START_RSS kB (anonymous $START_ANON kB), $START_FDS fds, $START_THR threads"
echo "end:   RSS $END_RSS kB (anonymous $END_ANON kB), $END_FDS fds, $END_THR threads"
echo "change: RSS $((END_RSS - START_RSS)) kB, anonymous $((END_ANON - START_ANON)) kB"
END_TRACK=$(current)
if [ -n "${BASE_TRACK:-}" ] && [ "$END_TRACK" != - ] && [ $((10#$END_TRACK)) -gt $((10#$BASE_TRACK)) ]; then
  n=$((10#$END_TRACK - 10#$BASE_TRACK))
  echo "anonymous per track after the first sample: $(awk -v d=$((END_ANON - BASE_ANON)) -v n=$n 'BEGIN {printf "%.2f", d / n}') kB ($n tracks)"
fi
