#!/bin/sh
# winshow_24_tmux.sh: the show in a real 80 x 24 tmux pane (the size of a new
# terminal window) takes a screen of the pane's size: its first screen ("PLEASE
# NOTE" beside the title box) is whole and row for row the headless show's, with
# no notice of a terminal too small. Exit 77 (skipped) without tmux.
name=winshow-24
. "$(dirname "$0")/../support/tmux_harness.sh"
show_dir=$(cd "$(dirname "$probe")" && pwd)
probe="$show_dir/$(basename "$probe")"

# The headless show's first screen (its first key read), rows 0-23.
echo Esc > "$dir/keys"
(cd "$show_dir" && WINLIB_DISPLAY=headless WINLIB_KEYS="$dir/keys" WINLIB_DUMP="$dir/dump" \
  "$probe" >/dev/null 2>&1)
awk '/^===/ { n++; next } n == 1' "$dir/dump" | sed -n '1,24p' | sed 's/ *$//' > "$dir/want"
grep -q "PLEASE NOTE" "$dir/want" || fail "the headless first screen has no PLEASE NOTE"

tm new-session -d -s t -x 80 -y 24 "ulimit -c 0; env PS1='$ ' sh" || { echo "tmux cannot start: skipped"; exit 77; }
tm set -g status off
tm resize-window -t t -x 80 -y 24
wait_for 'pane | grep -q "\\$"'
tm send-keys -t t "cd $show_dir && $probe; echo ENDED status=\$?" Enter
wait_for 'pane | grep -q "Press any key to continue"' || exit 1
pane | sed 's/ *$//' > "$dir/got"
grep -q "winlib:" "$dir/got" && fail "a notice shows: $(grep winlib: "$dir/got")"
cmp -s "$dir/got" "$dir/want" || fail "the first screen differs from the headless one:
$(diff "$dir/want" "$dir/got" | head -20)"
# The show goes on at a key; Ctrl-C in its next pause ends it.
tm send-keys -t t x
sleep 0.3
tm send-keys -t t C-c
wait_for 'pane | grep -q "^ENDED status=0"' || fail "the show did not end with status 0: $(pane | tail -3)"
[ "$failures" = 0 ] && echo "winshow at 80 x 24: all checks passed"
exit "$failures"
