#!/bin/sh
# graphics_tmux_test.sh: graphics screens in a real tmux pane (no pixel graphics
# there): a mode 13h program and a graphics-library program are drawn in half
# blocks, 66 of 80 columns for the 4:3 shape, in the colours they drew; the text
# screen comes back whole after closegraph, and the terminal is given back at the
# end. Exit 77 (skipped) without tmux.
name=graphics
library_program=$2
. "$(dirname "$0")/../support/tmux_harness.sh"
blocks='▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀'
flags() { tm display -p -t t '#{alternate_on}'; }
colours() { tm capture-pane -e -p -t t | grep -o '38;[25];[0-9;]*m' | sort -u | wc -l; }

tm new-session -d -s t -x 80 -y 25 "ulimit -c 0; env PS1='$ ' sh" || { echo "tmux cannot start: skipped"; exit 77; }
wait_for 'pane | grep -q "\\$"'

# ---- Mode 13h written directly ----
tm send-keys -t t "$probe; echo status=\$?" Enter
wait_for '[ "$(pane | grep -c "^$blocks\$")" = 25 ]' || fail "not 25 rows of 66 half blocks: $(pane | head -3)"
[ "$(flags)" = 1 ] || fail "the program did not take the alternate screen"
[ "$(colours)" -ge 20 ] || fail "the palette's gradient shows only $(colours) colours"
tm send-keys -t t Enter
wait_for 'pane | grep -q "status=0"' || fail "the mode 13h program did not end"
[ "$(flags)" = 0 ] || fail "after the end the alternate screen is still on"

# ---- The graphics library, then text again ----
tm send-keys -t t clear Enter
tm send-keys -t t "$library_program; echo status=\$?" Enter
wait_for '[ "$(pane | grep -c "^$blocks\$")" = 25 ]' || fail "the library's screen is not half blocks"
rows=$(tm capture-pane -e -p -t t)
# The blue background, the red bar (rows 3 to 6 at about columns 31 to 41), in
# 256 colours or 24-bit.
echo "$rows" | sed -n 1p | grep -Eq '48;(5;19|2;0;0;170)m' || fail "no blue background on row 1"
echo "$rows" | sed -n 5p | grep -Eq '38;(5;124|2;170;0;0)m' || fail "no red bar on row 5"
echo "$rows" | sed -n 20p | grep -Eq '38;(5;124|2;170;0;0)m' && fail "red far below the bar"
tm send-keys -t t Enter
wait_for 'pane | grep -q "^Back in text mode"' || fail "no text after closegraph"
pane | grep -q '▀' && fail "half blocks left on the text screen"
[ "$(pane | grep -c .)" = 1 ] || fail "the text screen is not blank but its line: $(pane)"
tm send-keys -t t Enter
wait_for 'pane | grep -q "status=0"' || fail "the library program did not end"
[ "$(flags)" = 0 ] || fail "after the end the alternate screen is still on"

[ $failures -eq 0 ] && echo "all passed"
exit $((failures > 0))
