#!/bin/sh
# Instructions per step of each side under callgrind (repeatable, unlike CPU time on a
# busy machine): a run of the setup alone is subtracted from a run with two shows.
build=${1:-build}
once="$build"/bench/panels/panels_once
command -v valgrind > /dev/null || { echo "(valgrind not installed: no instruction counts)"; exit 0; }
steps=310
count() { # lib colours runs -> instructions
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$once" "$1" "$2" "$3" 2>&1 |
    sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'
}
echo
echo "Instructions per step (callgrind):"
echo
echo "| colours | winlib | ncurses + panel | winlib/ncurses |"
echo "|---|---:|---:|---:|"
for colours in terminal16 256; do
  w0=$(count winlib $colours 0); w2=$(count winlib $colours 2)
  n0=$(count ncurses $colours 0); n2=$(count ncurses $colours 2)
  [ -n "$w0" ] && [ -n "$w2" ] && [ -n "$n0" ] && [ -n "$n2" ] || { echo "callgrind failed"; exit 1; }
  awk -v c=$colours -v w0=$w0 -v w2=$w2 -v n0=$n0 -v n2=$n2 -v s=$steps 'BEGIN {
    w = (w2 - w0) / (2 * s); n = (n2 - n0) / (2 * s);
    printf "| %s | %.0f | %.0f | %.2f |\n", c, w, n, w / n }'
done
echo
