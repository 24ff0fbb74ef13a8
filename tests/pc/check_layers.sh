#!/usr/bin/env bash
# Checks the layers of the emulated PC's folder (lib/pc, given as $1): the core, the
# files directly in it, includes no header of a back end (term/, headless/,
# picture/, record/) nor of the host (host/), which puts them together; a back end
# includes nothing of the host. Each include that breaks this is printed as
# FILE:LINE: the include, and the check fails.
#   check_layers.sh PC_DIR
set -uo pipefail
[ $# -eq 1 ] && [ -d "$1" ] || { echo "usage: check_layers.sh PC_DIR"; exit 2; }
dir=${1%/}
backends="term headless picture record"
# An include of folder F of lib/pc, named from lib/ ("pc/F/...") or from the
# including file's own folder ("F/...").
include_of() { echo "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"(pc/)?($1)/"; }

bad=0
report() { # FILES... : the offending includes of each file, given the pattern in $pattern
    local hits
    [ $# -gt 0 ] || return 0
    hits=$(grep -nE "$pattern" "$@" /dev/null) || return 0
    echo "$hits" | sed "s|^$dir/||"
    bad=1
}

shopt -s nullglob
core=("$dir"/*.cpp "$dir"/*.h "$dir"/*.c)
[ ${#core[@]} -gt 0 ] || { echo "FAIL: no core files in $dir"; exit 1; }
pattern=$(include_of "$(echo $backends host | tr ' ' '|')")
report "${core[@]}"
for b in $backends; do
    pattern=$(include_of host)
    report "$dir/$b"/*.cpp "$dir/$b"/*.h
done
if [ $bad = 1 ]; then
    echo "FAIL: the includes above cross the PC's layers (core < back ends < host)"
    exit 1
fi
echo "the core's ${#core[@]} files include no back end; no back end includes the host"
