#!/bin/sh
# Runs every benchmark program of the build given as $1 (default: build).
build=${1:-build}
status=0
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 || status=1
done
for s in "$build"/bench/*.report.sh; do
  [ -x "$s" ] || continue
  "$s" "$build" || status=1
done
exit $status
