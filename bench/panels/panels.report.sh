#!/bin/sh
# winlib beside ncurses + panel (bytes and CPU time per step, instructions per step
# under callgrind), then the terminal's key-to-frame latency and winshow's CPU in a
# timed pause; each part ends with its table.
build=${1:-build}
status=0
echo "== bench_panels"
"$build"/bench/panels/bench_panels || status=1
echo "== instructions per step"
"$build"/bench/panels/instructions.sh "$build" || status=1
echo "== bench_term_latency"
"$build"/bench/panels/bench_term_latency || status=1
exit $status
