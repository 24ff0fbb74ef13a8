#!/bin/sh
# test_packages.sh [--ci]: the Debian packages the test suite needs beyond what
# `make run` does (GoogleTest, Google Benchmark, libvterm, tmux, GNU screen, the console fonts
# of console-data, the manual-page and packaging tools), and with --ci also what
# CI's extra runs need (clang and its sanitizer runtime, Chromium). As root the
# missing ones are installed with apt-get; otherwise the one apt-get line that
# installs them is printed and the status is 1. Nothing missing: status 0.
set -eu
packages="cmake g++ pkg-config libpng-dev zlib1g-dev libncurses-dev ncurses-bin
          libgtest-dev libbenchmark-dev libvterm-dev libsixel-dev tmux screen console-data mandoc man-db
          lintian dpkg-dev file gzip"
[ "${1:-}" = --ci ] && packages="$packages clang libclang-rt-14-dev chromium"

command -v dpkg-query >/dev/null 2>&1 || {
  echo "test_packages: not a Debian system; install the equivalents of: $(echo $packages)" >&2
  exit 0
}
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
    missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
  echo "test_packages: installing$missing"
  apt-get update -q || true
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
else
  echo "The tests need packages that are not installed; as root, run:" >&2
  echo "  apt-get install$missing" >&2
  exit 1
fi
