#!/bin/sh
# The instructions of one iteration of bench_window_ops's cases (direct and BIOS
# output, a move, one int86x) under callgrind, for this build.
build=${1:-build}
echo "== instructions per iteration"
"$build"/bench/calls/instructions.sh "this=$build/bench/calls/calls_once"
