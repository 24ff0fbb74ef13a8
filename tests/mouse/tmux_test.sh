#!/bin/sh
# tmux_test.sh: the mouse probe in a real tmux pane: no mouse reporting before
# the program resets the mouse, reporting on after; clicks sent as the
# terminal's reports arrive as presses and releases at their cells, the pointer
# follows; a stop gives reporting back and fg takes it again; reporting is off
# again after a normal end, a fatal report and SIGTERM. Exit 77 (skipped) without tmux.
name=mouse
on_cleanup() { [ -n "$client" ] && kill "$client" 2>/dev/null; }
. "$(dirname "$0")/../support/tmux_harness.sh"
# The pane's mouse modes: any reporting, button motion (1002, which takes the
# place of 1000), SGR coordinates (1006).
modes() { tm display -p -t t '#{mouse_any_flag} #{mouse_button_flag} #{mouse_sgr_flag}'; }
# Mouse reports reach the pane the way a user's do where python3 can run a
# tmux client on a terminal of its own: written to that terminal, they are
# passed on by tmux only while the pane asks for them. Without python3 they
# are typed into the pane as the report bytes.
client=""
report() { # printf format and arguments of one report
  fmt=$1; shift
  if [ -n "$client" ]; then
    # shellcheck disable=SC2059
    printf "$fmt" "$@" >&3
  else
    # shellcheck disable=SC2059
    tm send-keys -t t -l "$(printf "$fmt" "$@")"
  fi
}
# A press, apart from the last one by more than tmux's double-click time (the
# client takes two quick presses for a double click).
press() { # button x y
  [ -n "$client" ] && sleep 0.4
  report '\033[<%d;%d;%dM' "$1" "$2" "$3"
}
# A click: SGR press then release at 1-based x, y.
click() { # button x y
  press "$1" "$2" "$3"
  sleep 0.1
  report '\033[<%d;%d;%dm' "$1" "$2" "$3"
}
start_probe() {
  rm -f "$dir/log" "$dir/pid"
  tm send-keys -t t "$probe $dir/log $dir/pid" Enter
  wait_for 'pane | grep -q "mouse ready"' || return 1
  wait_for '[ -s "$dir/pid" ]'
}
lines() { [ -f "$dir/log" ] && wc -l < "$dir/log" || echo 0; }

tm new-session -d -s t -x 90 -y 30 "env PS1='$ ' sh" || { echo "tmux cannot start: skipped"; exit 77; }
wait_for 'pane | grep -q "\\$"'
if command -v python3 >/dev/null 2>&1; then
  mkfifo "$dir/client"
  python3 "$(dirname "$0")/tmux_client.py" "$sock" "$dir/client" &
  client=$!
  exec 3<>"$dir/client"
  wait_for '[ -n "$(tm list-clients)" ]' || client=""
fi
if [ -n "$client" ]; then echo "mouse reports go through an attached tmux client"
else echo "mouse reports are typed into the pane (no python3)"; fi
# Before any program asks, tmux keeps mouse reports from the shell.
click 0 5 5
sleep 0.2
[ -z "$client" ] || ! pane | grep -q '\[<' || fail "a report reached the shell: $(pane)"
[ "$(modes)" = "0 0 0" ] || fail "mouse modes on before the program: $(modes)"

# ---- Clicks ----
start_probe || exit 1
wait_for '[ "$(modes)" = "1 1 1" ]' || fail "mouse reporting not on after the reset: $(modes)"
click 0 11 6    # left at row 5, column 10
wait_for '[ "$(lines)" -ge 2 ]'
click 2 80 25   # right at the last cell
wait_for '[ "$(lines)" -ge 4 ]'
click 1 1 1     # middle at the first
wait_for '[ "$(lines)" -ge 6 ]'
want="press 0 5 10|release 0 5 10|press 1 24 79|release 1 24 79|press 2 0 0|release 2 0 0"
got=$(tr '\n' '|' < "$dir/log" | sed 's/|$//')
[ "$got" = "$want" ] || fail "clicks:
 got  $got
 want $want"
# A drag: pressed at one cell, released at another.
press 0 31 11
report '\033[<32;41;13M'
sleep 0.1
report '\033[<0;41;13m'
wait_for '[ "$(lines)" -ge 8 ]'
[ "$(sed -n 7,8p "$dir/log" | tr '\n' '|')" = "press 0 10 30|release 0 12 40|" ] ||
  fail "drag: $(sed -n 7,8p "$dir/log" | tr '\n' '|')"
# The software pointer is where the mouse was last: '+' at row 12, column 40.
wait_for '[ "$(pane | sed -n 13p | cut -c41)" = "+" ]' || fail "pointer not at 12,40:
$(pane | sed -n 13p)"
pane | grep -q "release 0 12 40" || fail "the probe's line is not shown"
# A stop gives the modes back; the shell's fg takes them again.
kill -TSTP "$(cat "$dir/pid")"
wait_for '[ "$(modes)" = "0 0 0" ]' || fail "mouse reporting left on after SIGTSTP: $(modes)"
tm send-keys -t t fg Enter
wait_for '[ "$(modes)" = "1 1 1" ]' || fail "mouse reporting not on again after fg: $(modes)"
click 0 21 4
wait_for '[ "$(lines)" -ge 10 ]'
[ "$(sed -n 9,10p "$dir/log" | tr '\n' '|')" = "press 0 3 20|release 0 3 20|" ] ||
  fail "click after fg: $(sed -n 9,10p "$dir/log" | tr '\n' '|')"
# A normal end gives the mouse modes back.
tm send-keys -t t q
wait_for 'pane | grep -q "^\$ *$"'
wait_for '[ "$(modes)" = "0 0 0" ]' || fail "mouse reporting left on after the end: $(modes)"

# ---- The fatal report ----
tm send-keys -t t clear Enter
start_probe || exit 1
wait_for '[ "$(modes)" = "1 1 1" ]' || fail "mouse reporting not on: $(modes)"
tm send-keys -t t x
wait_for 'pane | grep -q "mo_show called with a bad mouse handle"' || fail "no fatal report"
wait_for '[ "$(modes)" = "0 0 0" ]' || fail "mouse reporting left on after the fatal report: $(modes)"

# ---- Killed with SIGTERM ----
tm send-keys -t t clear Enter
start_probe || exit 1
wait_for '[ "$(modes)" = "1 1 1" ]' || fail "mouse reporting not on: $(modes)"
kill -TERM "$(cat "$dir/pid")"
wait_for '[ "$(modes)" = "0 0 0" ]' || fail "mouse reporting left on after SIGTERM: $(modes)"

[ $failures -eq 0 ] && echo "mouse tmux test passed"
exit $((failures > 0))
