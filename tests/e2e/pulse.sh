# A private sound server for the sound checks: PulseAudio with one null sink
# ("speakers"), in the check's own folders; PULSE_SERVER points the player and
# pactl at it. Sourced after lib.sh, once e2e_setup has made $WORK.

pulse_start() {
  e2e_need pulseaudio pactl parec sox
  mkdir -p "$WORK/pulse" "$WORK/home"
  export HOME="$WORK/home" PULSE_SERVER="unix:$WORK/pulse/native" LC_ALL=C
  unset PULSE_SINK PULSE_RUNTIME_PATH
  unset TONVIK_HEADLESS # the real sound path: the player finds the server through PULSE_SERVER
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
    -L "module-null-sink sink_name=speakers rate=44100 channels=2" \
    -L "module-native-protocol-unix socket=$WORK/pulse/native auth-anonymous=1" > "$WORK/pulse.log" 2>&1 &
  PULSE_PID=$!
  trap 'pulse_stop; e2e_cleanup' EXIT
  local i
  for i in $(seq 1 100); do
    pactl info > /dev/null 2>&1 && return 0
    sleep 0.1
  done
  cat "$WORK/pulse.log"
  echo "the private sound server did not start"
  exit 1
}

pulse_stop() {
  pulse_record_stop
  [ -n "${PLAYER_PID:-}" ] && kill "$PLAYER_PID" 2> /dev/null && wait "$PLAYER_PID" 2> /dev/null
  PLAYER_PID=
  [ -n "${PULSE_PID:-}" ] && kill "$PULSE_PID" 2> /dev/null && wait "$PULSE_PID" 2> /dev/null
  PULSE_PID=
  return 0
}

# Percent (one decimal) of the first two channel volumes in pactl's "Volume:" line on stdin.
pulse_percents() {
  awk '/^[ \t]*Volume:/ { printf "%.1f %.1f\n", $3 * 100 / 65536, $10 * 100 / 65536; exit }'
}
sink_volume() { pactl get-sink-volume speakers | pulse_percents; }
sink_mute() { pactl get-sink-mute speakers | awk '{ print $2 }'; }
# The player's stream (the only one on this server): "left right" percent, and its mute.
stream_id() { pactl list short sink-inputs | awk 'NR == 1 { print $1 }'; }
stream_volume() { pactl list sink-inputs | pulse_percents; }
stream_mute() { pactl list sink-inputs | awk '/^[ \t]*Mute:/ { print $2; exit }'; }

wait_stream() {
  local i
  for i in $(seq 1 50); do
    [ -n "$(stream_id)" ] && return 0
    sleep 0.1
  done
  echo "the player's stream did not appear"; cat "$WORK/player.log"; exit 1
}

# What the speakers play, recorded to a file (raw s16le, stereo, 44.1 kHz)
# from now until pulse_record_stop.
pulse_record_start() { # file [latency-ms]
  parec --device=speakers.monitor --raw --format=s16le --channels=2 --rate=44100 \
    ${2:+--latency-msec=$2} > "$1" 2> /dev/null &
  RECORD_PID=$!
  sleep 0.3 # the recording is running before what it is for begins
}

pulse_record_stop() {
  # parec ends with a status of its own when killed early: no failure here.
  [ -n "${RECORD_PID:-}" ] && { kill "$RECORD_PID" 2> /dev/null; wait "$RECORD_PID" 2> /dev/null || true; }
  RECORD_PID=
  return 0
}

# The next `seconds` of what the speakers play, to a file as pulse_record_start's.
pulse_record() { # seconds file
  local bytes most
  bytes=$(awk -v s="$1" 'BEGIN { printf "%d", s * 44100 * 4 }')
  most=$(awk -v s="$1" 'BEGIN { printf "%d", s + 2.5 }')
  timeout "$most" parec --device=speakers.monitor --raw --format=s16le --channels=2 --rate=44100 --latency-msec=50 \
    2> /dev/null | head -c "$bytes" > "$2" || true
}

# The analyses of sound_check.py on a recording.
sound_check() { python3 "$E2E_DIR/sound_check.py" "$@"; }

# RMS of the left and right channel of what the speakers play, over 0.5 s.
heard_rms() {
  pulse_record 0.5 "$WORK/heard.raw"
  local l r
  l=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$WORK/heard.raw" -n remix 1 stat 2>&1 | awk '/RMS +amplitude/ { print $3 }')
  r=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$WORK/heard.raw" -n remix 2 stat 2>&1 | awk '/RMS +amplitude/ { print $3 }')
  echo "$l $r"
}

# Listens until what the speakers play meets an awk condition on l and r (the
# channels' RMS), for up to about 4 s: the server's buffers hold ~1 s of sound.
wait_heard() { # condition
  local i
  for i in 1 2 3 4 5 6 7 8; do
    read -r HEARD_L HEARD_R <<< "$(heard_rms)"
    awk -v l="$HEARD_L" -v r="$HEARD_R" "BEGIN { exit !($1) }" && return 0
  done
  return 1
}
