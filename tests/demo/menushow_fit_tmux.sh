#!/bin/sh
# menushow_fit_tmux.sh: menushow with WINLIB_SCREEN=fit in a real 160 x 50 tmux pane
# fills the pane; after the pane is resized it asks for the new size (the resize
# extension) and lays itself out again; at its end the pane is given back.
# Exit 77 (skipped) without tmux.
name=menushow-fit
. "$(dirname "$0")/../support/tmux_harness.sh"
flags() { tm display -p -t t '#{alternate_on}'; }
row() { pane | sed -n "$1p"; }
# The main window's frame rows: corner, $2 lines, corner (characters, not bytes).
frame() { row "$1" | LC_ALL=C.UTF-8 grep -q "^$2─\{$3\}$4\$"; }

tm new-session -d -s t -x 160 -y 50 "ulimit -c 0; env PS1='$ ' sh" || { echo "tmux cannot start: skipped"; exit 77; }
tm set -g status off
tm resize-window -t t -x 160 -y 50
wait_for 'pane | grep -q "\\$"'
tm send-keys -t t "cd $(dirname "$probe") && WINLIB_SCREEN=fit $probe; echo ENDED" Enter

# ---- The whole pane ----
wait_for 'pane | grep -q "Activates The Menu"' || exit 1
[ "$(flags)" = "1" ] || fail "while running: not on the alternate screen"
row 1 | grep -q "^ File  Edit  View  Run  Setup  Modem" || fail "no menu bar on row 0: $(row 1)"
frame 2 ┌ 158 ┐ || fail "the main window's top is not 160 wide: $(row 2)"
frame 49 └ 158 ┘ || fail "the main window's bottom is not on row 48: $(row 49)"
row 50 | grep -q "^ <Slash Key '/' Activates The Menu>" || fail "no status line on row 49: $(row 50)"

# ---- Resized: the program asks for the new size and lays itself out again ----
tm resize-window -t t -x 132 -y 40
wait_for '[ "$(row 40 | cut -c1-36)" = " <Slash Key '"'"'/'"'"' Activates The Menu>" ]' ||
  fail "no status line on the new last row: $(row 40)"
frame 2 ┌ 130 ┐ || fail "the main window's top is not 132 wide: $(row 2)"
frame 39 └ 130 ┘ || fail "the main window's bottom is not on the new row 38: $(row 39)"

# ---- The end: File Exit, and the pane given back ----
tm send-keys -t t "/"
sleep 0.3
tm send-keys -t t "F"
sleep 0.3
tm send-keys -t t "x"
wait_for 'pane | grep -q "^ENDED"' || exit 1
[ "$(flags)" = "0" ] || fail "after the end: still on the alternate screen"
[ "$failures" = 0 ] && echo "menushow fit: all checks passed"
exit "$failures"
