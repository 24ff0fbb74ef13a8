#!/bin/sh
# instructions.sh LABEL=CALLS_ONCE...: the instructions of one iteration of each
# case under callgrind (repeatable, unlike CPU time on a busy machine), one column
# a program: a run of N iterations is subtracted from a run of 2N, so that the
# setup drops out.
[ $# -gt 0 ] || { echo "usage: instructions.sh LABEL=CALLS_ONCE..." >&2; exit 2; }
command -v valgrind > /dev/null || { echo "(valgrind not installed: no instruction counts)"; exit 0; }
count() { # program case iterations -> instructions
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" "$2" "$3" 2>&1 |
    sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'
}
printf '| instructions per iteration |'
for p in "$@"; do printf ' %s |' "${p%%=*}"; done
printf '\n|---|'
for p in "$@"; do printf -- '---:|'; done
printf '\n'
status=0
for c in "direct 200" "bios 200" "move 100" "int86x 2000"; do
  name=${c% *} n=${c#* }
  printf '| %s |' "$name"
  for p in "$@"; do
    a=$(count "${p#*=}" "$name" "$n"); b=$(count "${p#*=}" "$name" $((2 * n)))
    if [ -n "$a" ] && [ -n "$b" ]; then
      printf ' %s |' $(((b - a) / n))
    else
      printf ' callgrind failed |'
      status=1
    fi
  done
  printf '\n'
done
exit $status
