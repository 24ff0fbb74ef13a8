#!/bin/sh
# tmux_test.sh: the probe program in a real tmux pane: its picture, the PC codes
# of keys sent with send-keys, its standard output, and the pane given back
# (normal screen, cursor visible, keypad mode off) after a normal end and after
# SIGTERM. Exit 77 (skipped) without tmux.
name=term
. "$(dirname "$0")/../support/tmux_harness.sh"
flags() { tm display -p -t t '#{alternate_on} #{cursor_flag} #{keypad_cursor_flag} #{keypad_flag}'; }
start_probe() {
  rm -f "$dir/log" "$dir/pid"
  tm send-keys -t t "WINLIB_COLORS=16 $probe $dir/log $dir/pid" Enter
  wait_for 'pane | grep -q "ready"' || return 1
  wait_for '[ -s "$dir/pid" ]'
}

tm new-session -d -s t -x 90 -y 30 "ulimit -c 0; env PS1='$ ' sh" || { echo "tmux cannot start: skipped"; exit 77; }
wait_for 'pane | grep -q "\\$"'

# ---- A normal run ----
start_probe || exit 1
[ "$(flags)" = "1 1 1 1" ] || fail "while running: alternate screen, cursor, keypad flags are $(flags)"
# The picture, row by row (capture-pane prints the pane's rows; the probe's box is at rows 2-6).
expected='          ╔═ winlib terminal probe ═══════════════╗
          ║                                       ║
          ║ ready                                 ║
          ║                                       ║
          ╚═══════════════════════════════════════╝'
got=$(pane | sed -n '3,7p' | sed 's/ *$//')
[ "$got" = "$(printf '%s\n' "$expected" | sed 's/ *$//')" ] || fail "the box differs:
$got"
pane | sed -n 25p | grep -q '^attributes: red blink' || fail "row 24: $(pane | sed -n 25p)"
# Colours as the pane holds them: white on red, blinking yellow.
tm capture-pane -e -p -t t | sed -n 25p | grep -q "$(printf '\033\\[41mred')" || fail "red background missing"
tm capture-pane -e -p -t t | sed -n 25p | grep -q "$(printf '\033\\[5m')" || fail "blink missing"
# Something beyond the 80 columns is the border (black), not the picture.
tm capture-pane -e -p -t t | sed -n 3p | grep -q "$(printf '\033\\[40m')" || fail "border colour missing"

# Keys: each arrives as its PC code.
tm send-keys -t t C-c Up F1 BTab C-Left C-Right M-x F12 Home End PPage NPage DC IC
sleep 0.2
tm send-keys -t t Escape
sleep 0.2
tm send-keys -t t -l 'é'
tm send-keys -t t a Enter Tab BSpace
want="2E03 4800 3B00 0F00 7300 7400 2D00 8600 4700 4F00 4900 5100 5300 5200 011B 0082 1E61 1C0D 0F09 0E08"
n=$(echo "$want" | wc -w)
wait_for '[ "$(wc -l < "$dir/log")" -ge '"$n"' ]'
got=$(tr '\n' ' ' < "$dir/log" | sed 's/ $//')
[ "$got" = "$want" ] || fail "keys:
 got  $got
 want $want"
pane | grep -q "last key 0E08" || fail "last key not shown"

# The bell reaches the terminal.
[ "$(tm display -p -t t '#{window_bell_flag}')" = 0 ] || fail "bell flag set before the bell"
tm send-keys -t t b
wait_for '[ "$(tm display -p -t t "#{window_bell_flag}")" = 1 ]' || fail "no bell"

# A child program run with system() draws on the same PC and terminal: the
# alternate screen stays, the child sees the parent's screen and takes keys,
# and the parent's picture is exact again after it.
before=$(pane)
tm send-keys -t t s
wait_for 'pane | grep -q "child running"' || fail "the child did not show"
[ "$(flags | cut -c1)" = 1 ] || fail "the alternate screen was left for the child"
pane | grep -q "winlib terminal probe" || fail "the child does not see the parent's screen"
tm send-keys -t t y
wait_for 'pane | grep -q "child done"' || fail "the parent did not go on after the child"
grep -q "child 1579" "$dir/log" || fail "the child did not get its key: $(cat "$dir/log")"
# Everything but the last-key line (row 8) and "child done" (row 13) as before.
[ "$(pane | sed '9d;14d')" = "$(echo "$before" | sed '9d;14d')" ] || fail "the parent's picture is not back:
$(pane)"

# A loop that only reads the tick count sees it at least ten times a tick and
# does not spin a core (the bound is loose: a wake-up costs tens of
# microseconds on virtual machines).
tm send-keys -t t t
wait_for 'grep -q "^ticks" "$dir/log"'
set -- $(grep "^ticks" "$dir/log")
[ "$2" -ge 10 ] || fail "only $2 tick reads per tick"
[ "$4" -le 50 ] || fail "the tick loop used $4/1000 of a core"
echo "tick reads per tick: $2, CPU: $4/1000 of a core"

# A smaller terminal shows what fits and a notice; back to the full size, the picture.
tm resize-window -t t -x 60 -y 20
wait_for 'pane | grep -q "winlib: the screen needs 80x25, the terminal is 60x20"' || fail "no notice"
pane | sed -n 3p | grep -q "╔═ winlib terminal probe" || fail "the picture is not shown in the small terminal"
tm resize-window -t t -x 90 -y 30
wait_for '! pane | grep -q "winlib: the screen needs"' || fail "the notice stayed"
pane | sed -n 25p | grep -q '^attributes: red blink' || fail "after the resize: $(pane | sed -n 25p)"

# SIGTSTP gives the terminal back; the shell's fg takes it again with a repaint.
kill -TSTP "$(cat "$dir/pid")"
wait_for '[ "$(flags)" = "0 1 0 0" ]' || fail "after SIGTSTP: flags $(flags)"
tm send-keys -t t fg Enter
wait_for '[ "$(flags)" = "1 1 1 1" ]' || fail "after fg: flags $(flags)"
wait_for 'pane | grep -q "winlib terminal probe"' || fail "no repaint after fg"

# Standard output goes onto the emulated screen by teletype ...
tm send-keys -t t p
wait_for 'pane | grep -q "^printed line"'
tm send-keys -t t q
wait_for '[ "$(flags)" = "0 1 0 0" ]'
# ... and is printed again on the normal screen after the program ends.
wait_for 'pane | grep -q "goodbye from the probe"'
pane | grep -q "^printed line" || fail "kept output not printed on the normal screen"

# ---- Killed with SIGTERM ----
tm send-keys -t t clear Enter
start_probe || exit 1
kill -TERM "$(cat "$dir/pid")"
wait_for '[ "$(flags)" = "0 1 0 0" ]' || fail "after SIGTERM: flags $(flags)"
tm send-keys -t t 'echo status=$?' Enter
wait_for 'pane | grep -q "status=143"' || fail "the probe did not die of SIGTERM"

# Every other way out gives the terminal back too: a fatal report (exit 1,
# its text printed again on the normal screen), a crash, an abort, and the
# signals a user or the system sends.
tm send-keys -t t clear Enter
start_probe || exit 1
tm send-keys -t t x
wait_for '[ "$(flags)" = "0 1 0 0" ]' || fail "after exit(1): flags $(flags)"
wait_for 'pane | grep -q "^probe called with a bad handle!!"' || fail "the fatal report is not on the normal screen"
for way in key:C key:A signal:HUP signal:INT signal:QUIT; do
  tm send-keys -t t clear Enter
  start_probe || exit 1
  case $way in
  key:*) tm send-keys -t t "${way#key:}" ;;
  signal:*) kill -"${way#signal:}" "$(cat "$dir/pid")" ;;
  esac
  wait_for '[ "$(flags)" = "0 1 0 0" ]' || fail "after $way: flags $(flags)"
  wait_for 'pane | grep -q "^\$"' || fail "no prompt after $way"
done

[ $failures -eq 0 ] && echo "tmux test passed"
exit $((failures > 0))
