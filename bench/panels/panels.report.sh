#!/bin/sh
# winlib beside ncurses + panel: the table of bytes and CPU time per step.
build=${1:-build}
echo "== bench_panels"
exec "$build"/bench/panels/bench_panels
