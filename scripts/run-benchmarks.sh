#!/usr/bin/env bash
# Runs the micro-benchmarks, then any whole-process benchmark scripts in bench/.
set -euo pipefail
BUILD=${1:-build}
export QT_QPA_PLATFORM=offscreen TONVIK_HEADLESS=1
if [ -x "$BUILD/bench/tonvik_bench" ]; then
  "$BUILD/bench/tonvik_bench" --benchmark_min_time=0.2
fi
for s in bench/*.sh; do
  [ -f "$s" ] && bash "$s" "$BUILD"
done
