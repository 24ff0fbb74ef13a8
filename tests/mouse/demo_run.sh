#!/bin/sh
# demo_run.sh: the mouse demo run headless: with no mouse it says so and ends on
# Esc; with scripted clicks it moves its window and ends on Esc, exit status 0.
demo=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
run() { # script
  printf '%s\n' "$1" > "$dir/keys"
  rm -f "$dir/dump"
  WINLIB_DISPLAY=headless WINLIB_KEYS="$dir/keys" WINLIB_DUMP="$dir/dump" "$demo" > "$dir/out" 2>&1
}

run "Esc"
[ $? -eq 0 ] || fail "no mouse: exit status $? ($(cat "$dir/out"))"
grep -q "No mouse here" "$dir/dump" || fail "no mouse: no notice:
$(cat "$dir/dump")"

run "LClick@3,5 RClick@10,10 LClick@30,70 !Esc"
status=$?
[ $status -eq 0 ] || fail "clicks: exit status $status ($(cat "$dir/out"))"
grep -q "^=== 1 exit" "$dir/dump" || fail "clicks: no exit screen"

[ $failures -eq 0 ] && echo "mouse demo runs passed"
exit $((failures > 0))
