#!/bin/sh
# run_alone.sh: runs one test program as a single process, plainly and then three
# times over in shuffled order, so no case depends on running in a process of its own.
# Usage: run_alone.sh PROGRAM [GTEST_FILTER]
set -u
prog=$1
filter=${2:-*}
"$prog" --gtest_filter="$filter" --gtest_brief=1 || { echo "run_alone: $prog failed in one process"; exit 1; }
"$prog" --gtest_filter="$filter" --gtest_brief=1 --gtest_shuffle --gtest_repeat=3 ||
    { echo "run_alone: $prog failed shuffled and repeated"; exit 1; }
