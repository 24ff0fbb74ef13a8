#!/bin/sh
# side_by_side.sh BUILD PEER_BUILD...: bench_window_ops and the instruction counts of
# this tree's build (BUILD) beside other trees' (each PEER_BUILD: an earlier commit
# of winlib configured with the same build type, its winlib_internal and
# bench_window_ops targets built), in one run on one machine. Each peer's programs
# are this tree's benchmark sources compiled with the peer's flags against the
# peer's headers and library, into BUILD/bench/calls/peerN/, so that every side
# runs the same code above the library. Two rounds of timings, the sides in turn,
# then the counts.
[ $# -ge 2 ] || { echo "usage: side_by_side.sh BUILD PEER_BUILD..." >&2; exit 2; }
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
src=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
[ -n "$src" ] && [ -x "$build/bench/bench_window_ops" ] && [ -x "$build/bench/calls/calls_once" ] || {
  echo "side_by_side.sh: build bench_window_ops and calls_once in $build first" >&2
  exit 2
}
# The peer in $1 built as peer number $2: prints the folder of its programs.
build_peer() {
  peer=$1 out="$build/bench/calls/peer$2"
  peer_src=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$peer/CMakeCache.txt")
  cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$peer/CMakeCache.txt")
  dir="$peer/bench/CMakeFiles/bench_window_ops.dir"
  if [ -z "$peer_src" ] || [ ! -f "$dir/link.txt" ] || [ ! -f "$peer/libwinlib_internal.a" ]; then
    echo "side_by_side.sh: $peer is not a built winlib tree (bench_window_ops and its library)" >&2
    return 1
  fi
  mkdir -p "$out"
  # The peer's own compile flags and link libraries, its headers and its library.
  cflags=$(sed -n 's/^CXX_FLAGS = //p' "$dir/flags.make")
  libs=$(sed 's/.*libwinlib_internal\.a//' "$dir/link.txt")
  includes="-I$peer_src/include -I$peer/include -I$peer_src/lib"
  # shellcheck disable=SC2086 # the flags are lists
  $cxx $cflags $includes "$src/bench/window_ops.cpp" -o "$out/bench_window_ops" \
    "$peer/libwinlib_internal.a" $libs >&2 &&
    $cxx $cflags $includes "$src/bench/calls/calls_once.cpp" -o "$out/calls_once" \
      "$peer/libwinlib_internal.a" $libs >&2 || return 1
  echo "$out"
}
sides="" # label=folder of bench_window_ops and calls_once, in turn
n=0
for peer in "$@"; do
  n=$((n + 1))
  out=$(build_peer "$peer" $n) || exit 1
  label=$(git -C "$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$peer/CMakeCache.txt")" \
    rev-parse --short HEAD 2> /dev/null || basename "$(dirname "$peer")")
  sides="$sides $label=$out"
done
sides="$sides this=$build/bench"
status=0
for round in 1 2; do
  for side in $sides; do
    echo "== round $round: ${side%%=*} (${side#*=})"
    "${side#*=}/bench_window_ops" --benchmark_filter='BM_Move|BM_PrintfCells|BM_Int86x' \
      --benchmark_min_time=0.5 || status=1
  done
done
echo
counts=""
for side in $sides; do
  case $side in
  this=*) counts="$counts this=$build/bench/calls/calls_once" ;;
  *) counts="$counts $side/calls_once" ;;
  esac
done
# shellcheck disable=SC2086 # one argument a side (no spaces in the folders)
"$here/instructions.sh" $counts || status=1
exit $status
