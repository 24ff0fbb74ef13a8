#!/bin/sh
# family_tmux_test.sh: child programs started with system() in a real tmux pane:
# the parent's picture exact again after a child that is killed, and the
# parent's own writes kept from the moment system() returns; children end with
# their parent (killed by a signal while a child runs inside it, or ending with
# one in the background, one that starts after the parent ended and one that
# ignores the signal and never polls again included), and
# one that outlives its parent never draws on the shell's screen. Exit 77 (skipped) without tmux.
name=family
. "$(dirname "$0")/../support/tmux_harness.sh"
alt() { tm display -p -t t '#{alternate_on}'; }
counter_pid() { sed -n 's/^counter //p' "$dir/log" | tail -n 1; }
alive() { kill -0 "$1" 2>/dev/null && ! grep -q '^State:.*Z' "/proc/$1/status" 2>/dev/null; }
on_cleanup() { for p in $(sed -n 's/^counter //p' "$dir/log" 2>/dev/null); do kill -9 "$p" 2>/dev/null; done; }

start_parent() {
  rm -f "$dir/log" "$dir/pid"
  tm send-keys -t t clear Enter
  tm send-keys -t t "$probe $dir/log $dir/pid" Enter
  wait_for 'pane | grep -q "parent ready"' || return 1
  wait_for '[ -s "$dir/pid" ]'
}
# Starts a counter with key $1 and waits until it draws.
start_counter() {
  tm send-keys -t t "$1"
  wait_for 'pane | grep -q "count [1-9]"' || { fail "the counter ($1) did not draw"; return 1; }
  wait_for '[ -n "$(counter_pid)" ]'
}
# The shell's screen stays as it is: nothing draws on it any more.
screen_stays() {
  first=$(pane)
  sleep 0.6
  [ "$(pane)" = "$first" ] || fail "$1: something still draws on the shell's screen:
$(pane)"
  pane | grep -q "count" && fail "$1: the counter is on the shell's screen"
}
# Waits (up to 10 s) until process $1 has ended.
ended() { wait_for "! alive $1"; }
# Process $1 (named $2 in the messages) ends, and within a second.
ends_within_a_second() {
  t0=$(date +%s%N)
  ended "$1" || fail "$2 outlived its parent"
  ms=$(( ($(date +%s%N) - t0) / 1000000 ))
  [ "$ms" -lt 1000 ] || fail "$2 took $ms ms to end"
}

tm new-session -d -s t -x 90 -y 30 "ulimit -c 0; env PS1='$ ' sh" || { echo "tmux cannot start: skipped"; exit 77; }
wait_for 'pane | grep -q "\\$"'

# ---- A child that is killed leaves nothing on its parent's picture ----
start_parent || exit 1
before=$(pane)
tm send-keys -t t k
wait_for 'pane | grep -q "child killed"' || fail "the parent did not go on after the killed child"
[ "$(pane | sed '4d')" = "$(echo "$before" | sed '4d')" ] || fail "the parent's picture is not back:
$(pane)"
tm send-keys -t t q
wait_for '[ "$(alt)" = 0 ]'

# ---- After a killed child, a write straight into video memory stays ----
start_parent || exit 1
tm send-keys -t t K
wait_for 'pane | grep -q "bios call"' || fail "the parent did not go on after the killed child (K)"
pane | sed -n 6p | grep -q "after" || fail "the write made as system() returned was wiped:
$(pane)"
pane | grep -q "scribbled" && fail "the killed child's drawing is still on the parent's picture"
tm send-keys -t t q
wait_for '[ "$(alt)" = 0 ]'

# ---- SIGTERM to the parent while a child runs inside it ----
start_parent || exit 1
start_counter f
child=$(counter_pid)
kill -TERM "$(cat "$dir/pid")"
wait_for '[ "$(alt)" = 0 ]' || fail "after SIGTERM the terminal was not given back"
ended "$child" || fail "the child inside the parent outlived the SIGTERM"
tm send-keys -t t 'echo status=$?' Enter
wait_for 'pane | grep -q "status=143"' || fail "the parent did not die of SIGTERM"
screen_stays "SIGTERM"

# ---- The parent ends with a child in the background ----
start_parent || exit 1
start_counter b
child=$(counter_pid)
tm send-keys -t t q
wait_for '[ "$(alt)" = 0 ]' || fail "the parent did not give the terminal back"
ended "$child" || fail "the background child outlived its parent"
screen_stays "background child"

# ---- A background child that ignores the parent's signal ----
start_parent || exit 1
start_counter B
child=$(counter_pid)
tm send-keys -t t q
wait_for '[ "$(alt)" = 0 ]' || fail "the parent did not give the terminal back"
screen_stays "stubborn child"
ended "$child" || fail "the child that outlived its parent went on running"

# ---- A background child that starts after its parent has ended ----
start_parent || exit 1
tm send-keys -t t l
wait_for '[ "$(alt)" = 0 ]' || fail "the parent did not give the terminal back (l)"
wait_for '[ -n "$(counter_pid)" ]' || fail "the late counter did not start"
child=$(counter_pid)
ends_within_a_second "$child" "the late child"
screen_stays "late child"

# ---- A background child that ignores the signal and never polls again ----
start_parent || exit 1
start_counter n
child=$(counter_pid)
tm send-keys -t t q
wait_for '[ "$(alt)" = 0 ]' || fail "the parent did not give the terminal back (n)"
ends_within_a_second "$child" "the child that never polls"
screen_stays "spinning child"

# ---- The parent killed outright (SIGKILL): its child stops drawing and ends ----
start_parent || exit 1
start_counter B
child=$(counter_pid)
kill -KILL "$(cat "$dir/pid")"
ended "$child" || fail "the child of a killed parent went on running"
tm send-keys -t t reset Enter

[ $failures -eq 0 ] && echo "tmux test passed"
exit $((failures > 0))
