#!/bin/sh
# tmux_test.sh: a program that uses only the DOS runtime, in a real tmux pane: it
# takes the terminal at its first call (printf), shows printf and scanf on the
# emulated screen with the typed keys echoed, and gives the terminal back at its
# normal end and when Ctrl-C at the DOS console ends it; a refused vector's
# message is readable after the end. Exit 77 (skipped) without tmux.
name=dos
refuser=$2
. "$(dirname "$0")/../support/tmux_harness.sh"
flags() { tm display -p -t t '#{alternate_on} #{cursor_flag}'; }

tm new-session -d -s t -x 80 -y 25 "ulimit -c 0; env PS1='$ ' sh" || { echo "tmux cannot start: skipped"; exit 77; }
wait_for 'pane | grep -q "\\$"'

# ---- A normal run ----
tm send-keys -t t "$probe; echo status=\$?" Enter
wait_for 'pane | grep -q "^Number?"' || exit 1
[ "$(flags | cut -d" " -f1)" = 1 ] || fail "the runtime did not take the alternate screen: $(flags)"
pane | sed -n 1p | grep -q '^AAA$' || fail "row 0: $(pane | sed -n 1p)"
pane | sed -n 5p | grep -q '^         BBB$' || fail "row 4: $(pane | sed -n 5p)"
pane | sed -n 6p | grep -q '^cccDDD$' || fail "row 5: $(pane | sed -n 6p)"
tm send-keys -t t 4 x BSpace 2 Enter
wait_for 'pane | grep -q "^Word?"' || fail "no second prompt"
pane | grep -q '^Number? 42$' || fail "the typed number is not echoed as 42"
tm send-keys -t t -l 'tmux'
tm send-keys -t t Enter
wait_for 'pane | grep -q "press a key"' || fail "no end prompt"
pane | grep -q '^n=42 word=tmux$' || fail "printf after scanf: $(pane | grep 'n=')"
tm send-keys -t t q
wait_for 'pane | grep -q "status=0"' || fail "no normal end"
[ "$(flags)" = "0 1" ] || fail "after the end: alternate screen, cursor are $(flags)"
pane | grep -q 'Number? 42$' || fail "the kept output lacks the typed answer: $(pane)"
pane | grep -q '^Word? tmux$' || fail "the kept output lacks the typed word: $(pane)"

# ---- Ctrl-C at the DOS console: the built-in Ctrl-Break routine ends it ----
tm send-keys -t t clear Enter
tm send-keys -t t "$probe; echo status=\$?" Enter
wait_for 'pane | grep -q "^Number?"' || exit 1
tm send-keys -t t C-c
wait_for 'pane | grep -q "status=1"' || fail "Ctrl-C did not end the program with status 1"
[ "$(flags)" = "0 1" ] || fail "after Ctrl-C: alternate screen, cursor are $(flags)"

# ---- A refused vector: status 2, and the message shown on the normal screen ----
tm send-keys -t t clear Enter
tm send-keys -t t "$refuser; echo status=\$?" Enter
wait_for 'pane | grep -q "status=2"' || fail "the refused vector did not end the program with status 2"
pane | grep -q "winlib: setvect(0x13): only vectors 08h" || fail "no message after the end: $(pane)"
[ "$(flags)" = "0 1" ] || fail "after the refusal: alternate screen, cursor are $(flags)"

[ $failures -eq 0 ] && echo "all passed"
exit $((failures > 0))
