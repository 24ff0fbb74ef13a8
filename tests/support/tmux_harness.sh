# tmux_harness.sh: what the real-terminal tests share, sourced by their scripts after
# setting $name: a private tmux server, a scratch folder, failure counting and a
# bounded wait. A script may define on_cleanup() for its own leftovers.
# Exit 77 (skipped) without tmux.
probe=$1
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed: skipped"; exit 77; }
[ -x "$probe" ] || { echo "no probe program: $probe"; exit 1; }

dir=$(mktemp -d)
sock="winlib-$name-test-$$"
tm() { tmux -L "$sock" -f /dev/null "$@"; }
# tmux leaves its server's socket behind when the server ends: it goes too.
sock_path="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$sock"
cleanup() {
  command -v on_cleanup >/dev/null 2>&1 && on_cleanup
  tm kill-server >/dev/null 2>&1
  rm -rf "$dir"
  rm -f "$sock_path"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Polls (up to 10 s) until the shell command "$1" succeeds.
wait_for() {
  i=0
  while ! eval "$1"; do
    i=$((i + 1))
    [ $i -gt 200 ] && { fail "timed out waiting for: $1"; return 1; }
    sleep 0.05
  done
}
pane() { tm capture-pane -p -t t; }
