#!/bin/sh
# tmux_box_rows_test.sh: runs of box, shade and block characters in a real tmux
# pane whose shell says TERM=xterm-256color (as many users' start-up files do),
# inside tmux (TMUX set): the pane shows every row exactly as the program's
# headless dump does. tmux repeats (CSI n b) only single-byte characters, so a
# repeated line-drawing character would show as one cell. The same inside GNU
# screen (in a tmux pane), which repeats no character at all (skipped without
# screen). Exit 77 (skipped) without tmux.
name=boxrows
. "$(dirname "$0")/../support/tmux_harness.sh"

# The headless picture: the dump's first screen, 25 rows of UTF-8 text.
printf '"q"\n' > "$dir/keys"
WINLIB_DISPLAY=headless WINLIB_KEYS="$dir/keys" WINLIB_DUMP="$dir/dump" "$probe" \
  || fail "the headless run failed"
sed -n '2,26p' "$dir/dump" | sed 's/ *$//' > "$dir/want"
[ "$(wc -l < "$dir/want")" -eq 25 ] || fail "the dump has no whole screen"

tm new-session -d -s t -x 80 -y 25 "ulimit -c 0; env PS1='$ ' TERM=xterm-256color sh" \
  || { echo "tmux cannot start: skipped"; exit 77; }
wait_for 'pane | grep -q "\\$"'
tm send-keys -t t 'echo "$TERM ${TMUX:+in-tmux}"' Enter
wait_for 'pane | grep -q "^xterm-256color in-tmux"' || fail "the pane's shell is not xterm-256color inside tmux"
tm send-keys -t t "$probe" Enter
wait_for 'pane | grep -q "^────────────$"' || fail "the first row did not show"
# Every row as the dump has it.
wait_for 'pane | sed "s/ *\$//" | cmp -s - "$dir/want"'
pane | sed 's/ *$//' > "$dir/got"
cmp -s "$dir/got" "$dir/want" || fail "the pane differs from the dump:
$(diff "$dir/want" "$dir/got" | head -20)"
tm send-keys -t t q
wait_for 'pane | grep -q "\\$ *$"'

if command -v screen >/dev/null 2>&1; then
  mkdir -m 700 "$dir/screens"
  tm new-session -d -s s -x 80 -y 25 "env SCREENDIR='$dir/screens' screen -c /dev/null -q \
    sh -c 'TERM=xterm-256color $probe; sleep 60'"
  spane() { tm capture-pane -p -t s; }
  wait_for 'spane | grep -q "^────────────$"' || fail "screen: the first row did not show"
  wait_for 'spane | sed "s/ *\$//" | cmp -s - "$dir/want"'
  spane | sed 's/ *$//' > "$dir/got"
  cmp -s "$dir/got" "$dir/want" || fail "inside screen the pane differs from the dump:
$(diff "$dir/want" "$dir/got" | head -20)"
  tm send-keys -t s q
  SCREENDIR="$dir/screens" screen -wipe >/dev/null 2>&1
else
  echo "GNU screen is not installed: its part skipped"
fi
[ "$failures" -eq 0 ] && echo "box rows in tmux: all passed"
exit $((failures > 0))
