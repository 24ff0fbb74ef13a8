#!/bin/sh
# winshow_pacing_tmux.sh: the show in a real tmux pane, as `make run` starts it and
# with WINLIB_SPEED=pc: polled every 20 ms, the pane shows the first title box at
# several places on its way, and the pause after the second box costs the
# program almost no CPU; the paced run's recording as an animated picture holds
# the motion. Exit 77 (skipped) without tmux.
name=winshow-pacing
. "$(dirname "$0")/../support/tmux_harness.sh"
show=$(dirname "$probe")

# The row and column of "Presenting" in the pane, or nothing.
where() { pane | awk '{i = index($0, "Presenting"); if (i) {print NR ":" i; exit}}'; }

# CPU time (in clock ticks) the process has used so far.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

for way in "" "WINLIB_SPEED=pc WINLIB_RECORD=$dir/live.png"; do
  # A fresh server for each run (the last one may still be on its way out).
  tm kill-server >/dev/null 2>&1
  tries=0
  until tm new-session -d -s t -x 80 -y 25 "cd '$show' && exec env $way ./winshow" 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -lt 20 ] || { echo "tmux cannot start: skipped"; exit 77; }
    sleep 0.1
  done
  tm set -g status off >/dev/null
  pid=$(tm display -p -t t '#{pane_pid}')
  places=""
  n=0
  i=0
  while [ $i -lt 500 ] && ! pane | grep -q "W i n d o w"; do
    p=$(where)
    if [ -n "$p" ] && [ "$p" != "${places##* }" ]; then
      places="$places $p"
      n=$((n + 1))
    fi
    i=$((i + 1))
    sleep 0.02
  done
  echo "${way:-default}: the first box seen at$places"
  [ $n -ge 4 ] || fail "${way:-default}: the first box seen at $n places only:$places"

  # The second box at its last place (row 7, column 42: its text on pane line 12
  # after 45 columns), then the pause.
  wait_for 'pane | sed -n 12p | LC_ALL=C.UTF-8 grep -q "^.\{45\}W i n d o w"' || continue
  before=$(cpu_ticks "$pid")
  sleep 3
  after=$(cpu_ticks "$pid")
  hz=$(getconf CLK_TCK)
  used=$(( (after - before) * 1000 / (3 * hz) ))
  echo "${way:-default}: the pause used $used/1000 of a core"
  [ $used -le 50 ] || fail "${way:-default}: the pause used $used/1000 of a core"
  pane | grep -q "PLEASE NOTE" && fail "${way:-default}: the pause ended before it was measured"
done

# The recording of the paced run: past the note, Ctrl-C in the next pause ends the
# show, and the animated picture is written with a frame for each of the moves.
wait_for 'pane | grep -q "Press any key to continue"' || exit 1
tm send-keys -t t Space
sleep 0.3
tm send-keys -t t C-c
wait_for '[ -s "$dir/live.png" ]' || exit 1
frames=$(grep -a -o fcTL "$dir/live.png" | wc -l)
echo "the terminal run's animated picture: $frames frames"
[ "$(head -c 4 "$dir/live.png" | od -An -c | tr -d ' ')" = "211PNG" ] || fail "live.png is no PNG"
[ "$frames" -ge 17 ] || fail "the animated picture has $frames frames only"
[ $failures -eq 0 ]
