#!/bin/sh
# race_tmux_test.sh: the race sample in a real tmux pane: its main loop calls
# neither DOS nor the BIOS, yet its keyboard routine (09h) sees the arrow keys
# typed into the pane and its tick routine (1Ch) ends the two seconds' wait.
# Exit 77 (skipped) without tmux.
name=race
. "$(dirname "$0")/../support/tmux_harness.sh"

tm new-session -d -s t -x 80 -y 25 "ulimit -c 0; env PS1='$ ' sh" || { echo "tmux cannot start: skipped"; exit 77; }
wait_for 'pane | grep -q "\\$"'
tm send-keys -t t "$probe; echo status=\$?" Enter
wait_for 'pane | grep -q "A key starts it"' || exit 1
tm send-keys -t t s
sleep 0.3
tm send-keys -t t Right
sleep 0.1
tm send-keys -t t Right
sleep 0.1
tm send-keys -t t Left
sleep 0.1
tm send-keys -t t Right
wait_for 'pane | sed -n 13p | grep -q "^ \{42\}█"' || fail "the car did not reach column 43: $(pane | sed -n 13p)"
tm send-keys -t t Escape
wait_for 'pane | grep -q "Race over at column 43; the BIOS kept 9 keys."' ||
  fail "no end line: $(pane | grep Race)"
tm send-keys -t t x
wait_for 'pane | grep -q "status=0"' || fail "no normal end"

[ $failures -eq 0 ] && echo "all passed"
exit $((failures > 0))
