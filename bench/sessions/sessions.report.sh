#!/bin/sh
# The many-sessions measurement and its table.
build=${1:-build}
echo "== sessions"
"$build"/bench/sessions/sessions_bench
