#!/usr/bin/env bash
# Whole-process CPU while playing an MP3 headless (fakesink, synced to the clock):
# the player beside gst-play-1.0 with the same sinks on the same file, both at
# once over the same window. Goal: the player at most 1.1 times gst-play.
set -uo pipefail
. "$(dirname "$0")/cpu_common.bash"
cpu_init "${1:-build}"
[ -x "$BUILD/tonvikpro" ] || cpu_skip "$BUILD/tonvikpro is not built"
cpu_want gst-play-1.0 gstreamer1.0-plugins-base-apps || cpu_skip "gst-play-1.0 is not installed (gstreamer1.0-plugins-base-apps)"
cpu_fixture

cpu_launch_player player "AutoPlay=1" "$FIXTURE"
cpu_launch gst-play gst-play-1.0 --no-interactive --quiet --no-position \
  --audiosink="fakesink sync=true" --videosink="fakesink sync=true" "$FIXTURE"
cpu_measure

echo
echo "Whole-process CPU while playing (window ${WALL} s, after ${CPU_SETTLE} s of start-up):"
cpu_header
cpu_row player "Tonvik Pro, playing, headless" 1
cpu_row gst-play "gst-play-1.0, fakesink sync=true" 1
echo "ratio player / gst-play: $(cpu_ratio "$CPU_player" "$CPU_gst_play") (goal <= 1.1)"
