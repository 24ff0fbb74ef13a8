#!/bin/sh
# tmpdir_check.sh prepare|check DIR: the temporary folder every test program runs
# with (TMPDIR). `prepare` empties it before the programs; `check`, after them,
# fails naming whatever they left there, and empties it again.
set -u
what=$1 dir=$2
case $what in
prepare)
    rm -rf "$dir" && mkdir -p "$dir"
    ;;
check)
    left=$(find "$dir" -mindepth 1 -maxdepth 1 2>/dev/null)
    if [ -n "$left" ]; then
        echo "the test programs left these in their TMPDIR ($dir):"
        echo "$left" | head -n 20
        rm -rf "$dir" && mkdir -p "$dir"
        exit 1
    fi
    ;;
*)
    echo "usage: tmpdir_check.sh prepare|check DIR" >&2
    exit 2
    ;;
esac
