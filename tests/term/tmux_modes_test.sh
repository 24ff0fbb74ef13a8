#!/bin/sh
# tmux_modes_test.sh: the terminal's modes in a real tmux pane around what a user
# or the system does to a running program: every signal that ends a process gives
# the terminal back (mouse reporting included) and the program still dies of it;
# a stop and fg set every mode again while the program waits for a key; Ctrl+Z is
# a key unless WINLIB_SUSPEND=1; a shell command run with system() gets the
# user's line modes; standard output redirected to a file still shows on the
# terminal. Exit 77 (skipped) without tmux.
name=modes
. "$(dirname "$0")/../support/tmux_harness.sh"
flags() { tm display -p -t t '#{alternate_on} #{cursor_flag} #{keypad_cursor_flag} #{keypad_flag}'; }
mouse() { tm display -p -t t '#{mouse_any_flag}'; }
# Starts the probe with extra words before it ($1, environment) and after it ($2, redirections).
start() {
  rm -f "$dir/log" "$dir/pid"
  tm send-keys -t t clear Enter
  tm send-keys -t t "$1 WINLIB_COLORS=16 $probe $dir/log $dir/pid $2" Enter
  wait_for 'pane | grep -q "ready"' || return 1
  wait_for '[ -s "$dir/pid" ]'
}
logged() { wait_for "grep -q '^$1\$' \"\$dir/log\""; }
mouse_on() {
  tm send-keys -t t m
  wait_for 'pane | grep -q "mouse reset"' && wait_for '[ "$(mouse)" = 1 ]'
}
status_is() {
  tm send-keys -t t 'echo status=$?' Enter
  wait_for "pane | grep -q 'status=$1'"
}

# Each part runs alone when named in WINLIB_TMUX_PARTS (all by default).
parts=${WINLIB_TMUX_PARTS:-signals pipe stop ctrl_z system redirect}

tm new-session -d -s t -x 90 -y 30 "ulimit -c 0; env PS1='$ ' sh" || { echo "tmux cannot start: skipped"; exit 77; }
wait_for 'pane | grep -q "\\$"'

# ---- Every signal whose default action ends the process ----
part_signals() {
  for way in USR1:10 USR2:12 ALRM:14 VTALRM:26 PROF:27 XCPU:24 XFSZ:25 SYS:31 TRAP:5 IO:29 \
             PWR:30 PIPE:13 40:40; do
    sig=${way%%:*} num=${way#*:}
    start || return 1
    mouse_on || fail "$sig: no mouse reporting before the signal"
    kill -"$sig" "$(cat "$dir/pid")"
    wait_for '[ "$(flags)" = "0 1 0 0" ]' || fail "after SIG$sig: flags $(flags)"
    [ "$(mouse)" = 0 ] || fail "after SIG$sig: mouse reporting left on"
    status_is $((128 + num)) || fail "SIG$sig: the probe did not die of it"
  done
}

# The realistic SIGPIPE: standard error into a reader that has gone.
part_pipe() {
  mkfifo "$dir/err"
  tm send-keys -t t "head -c1 < $dir/err > /dev/null &" Enter
  start "" "2> $dir/err" || return 1
  tm send-keys -t t e
  wait_for '[ "$(flags)" = "0 1 0 0" ]' || fail "after a write to a closed pipe: flags $(flags)"
  status_is 141 || fail "no death by SIGPIPE"
}

# ---- A stop and fg: every mode again at once, mouse reporting included ----
part_stop() {
  start || return 1
  mouse_on || fail "no mouse reporting before the stop"
  kill -TSTP "$(cat "$dir/pid")"
  wait_for '[ "$(flags)" = "0 1 0 0" ]' || fail "after SIGTSTP: flags $(flags)"
  [ "$(mouse)" = 0 ] || fail "mouse reporting left on while stopped"
  tm send-keys -t t fg Enter
  wait_for '[ "$(flags)" = "1 1 1 1" ]' || fail "after fg: flags $(flags)"
  wait_for '[ "$(mouse)" = 1 ]' || fail "after fg the program waits for a key without mouse reporting"
  tm send-keys -t t q
  wait_for '[ "$(flags)" = "0 1 0 0" ]'
}

# ---- Ctrl+Z: a key by default; with WINLIB_SUSPEND=1 the suspend key ----
part_ctrl_z() {
  start || return 1
  tm send-keys -t t C-z
  logged 2C1A || fail "Ctrl+Z did not arrive as the key 2C1A"
  [ "$(flags)" = "1 1 1 1" ] || fail "Ctrl+Z gave the terminal back: $(flags)"
  tm send-keys -t t q
  wait_for '[ "$(flags)" = "0 1 0 0" ]'
  start "WINLIB_SUSPEND=1" || return 1
  tm send-keys -t t C-z
  wait_for '[ "$(flags)" = "0 1 0 0" ]' || fail "WINLIB_SUSPEND=1: Ctrl+Z did not suspend: $(flags)"
  wait_for 'pane | grep -qi "stopped"' || fail "the shell does not show the program stopped"
  tm send-keys -t t fg Enter
  wait_for '[ "$(flags)" = "1 1 1 1" ]' || fail "WINLIB_SUSPEND=1: after fg: flags $(flags)"
  wait_for 'pane | grep -q "winlib terminal probe"' || fail "no repaint after fg"
  tm send-keys -t t C-c a
  logged 1E61 || fail "keys after the suspension"
  grep -q "^2E03$" "$dir/log" || fail "WINLIB_SUSPEND=1: Ctrl+C is no longer a key"
  tm send-keys -t t q
  wait_for '[ "$(flags)" = "0 1 0 0" ]'
}

# ---- A shell command run with system(): the user's line modes for its run ----
part_system() {
  start || return 1
  tm send-keys -t t l
  wait_for '[ -s "$dir/log.stty" ]' || fail "the command did not run"
  for mode in icanon echo icrnl; do
    grep -qw -- "-$mode" "$dir/log.stty" && fail "the command got -$mode"
    grep -qw -- "$mode" "$dir/log.stty" || fail "the command did not get $mode"
  done
  tm send-keys -t t -l 'hello'
  wait_for 'pane | grep -q "hello"' || fail "the line typed for the command is not echoed"
  tm send-keys -t t Enter
  wait_for '[ -s "$dir/log.line" ]' || fail "Enter did not end the command's line"
  [ "$(cat "$dir/log.line")" = "got=hello" ] || fail "the command read: $(cat "$dir/log.line")"
  wait_for 'pane | grep -q "line read"' || fail "the program did not go on"
  wait_for '! pane | grep -q "hello"' || fail "the picture was not repainted after the command"
  tm send-keys -t t a
  logged 1E61 || fail "the terminal is not raw again after the command (a key needs Enter)"
  tm send-keys -t t q
  wait_for '[ "$(flags)" = "0 1 0 0" ]'
}

# ---- Standard output into a file: the screen on the terminal, the file plain ----
part_redirect() {
  start "" "> $dir/out" || fail "with standard output in a file the program does not show"
  [ "$(flags)" = "1 1 1 1" ] || fail "standard output in a file: flags $(flags)"
  tm send-keys -t t p
  wait_for 'pane | grep -q "^printed line"' || fail "printed output not on the screen"
  tm send-keys -t t a q
  wait_for '[ "$(flags)" = "0 1 0 0" ]' || fail "not given back"
  status_is 0 || fail "the run did not end normally"
  grep -q "^printed line$" "$dir/out" || fail "the file lacks the printed line: $(cat "$dir/out")"
  grep -q "^goodbye from the probe$" "$dir/out" || fail "the file lacks the last line"
  grep -q "$(printf '\033')" "$dir/out" && fail "terminal sequences in the file"
  grep -q "^1E61$" "$dir/log" || fail "keys did not reach the program"
}

for part in $parts; do
  # A part that failed may leave the probe running and the terminal raw.
  [ -s "$dir/pid" ] && kill -KILL "$(cat "$dir/pid")" 2>/dev/null
  tm send-keys -t t C-j "stty sane" C-j
  "part_$part" || fail "$part: the probe did not start"
done

[ $failures -eq 0 ] && echo "tmux modes test passed"
exit $((failures > 0))
