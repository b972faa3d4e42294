#!/usr/bin/env bash
# The folder scan against `find -type f` on the same generated tree
# (20,000 files in 2,000 folders), as a ratio. Goal: at most 1.5.
set -euo pipefail
BUILD=${1:-build}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for g in $(seq 0 39); do
  for d in $(seq 0 49); do
    f="$tmp/g$g/f$((g * 50 + d))"
    mkdir -p "$f"
    for n in 0 1 2 3 4 5 6 7 8 9; do : > "$f/$n - Track_$d.mp3"; done
  done
done
find "$tmp" -type f > /dev/null # warm the cache for both
scan_ms=$(TONVIK_BENCH_TREE="$tmp" QT_QPA_PLATFORM=offscreen "$BUILD/bench/tonvik_bench" \
  --benchmark_filter=BM_ScanDir20000Files --benchmark_format=csv --benchmark_min_time=1 2>/dev/null |
  awk -F, '/BM_ScanDir20000Files/ {print $3}')
start=$(date +%s%N)
for i in 1 2 3 4 5 6 7 8 9 10; do find "$tmp" -type f > /dev/null; done
end=$(date +%s%N)
find_ms=$(awk -v s="$start" -v e="$end" 'BEGIN {print (e - s) / 10 / 1e6}')
awk -v a="$scan_ms" -v b="$find_ms" 'BEGIN {printf "ScanDir %.1f ms, find -type f %.1f ms, ratio %.2f\n", a, b, a / b}'
