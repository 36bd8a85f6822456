#!/usr/bin/env bash
# The desktop that the Windows tests share under Wine, built before the first test and kept until
# the last has ended; CTest runs it as the fixture wine_desktop (tests/CMakeLists.txt):
#
#   wine-desktop.sh up WINEPREFIX HOLDER.exe   a fresh Wine server for the prefix (made if need
#                                              be), and HOLDER started on it; returns once HOLDER
#                                              has its window
#   wine-desktop.sh down WINEPREFIX            ends the prefix's Wine server and its programs
#
# HOLDER is tests/wine/wine_desktop.cpp, which tells why: a program that asks for the desktop
# while Wine is still building it loses Qt's event window for its whole run.
set -euo pipefail
usage() {
  echo "usage: $0 up WINEPREFIX HOLDER.exe | down WINEPREFIX" >&2
  exit 2
}
case "${1:-}:$#" in
up:3 | down:2) ;;
*) usage ;;
esac
mode="$1"
export WINEPREFIX="$2"
source "$(dirname "$0")/wine-prefix.sh"
limit=120

# Ends the prefix's Wine server, and so every program of the prefix, and waits until it has gone.
end_server() {
  wineserver -k 2>/dev/null || true
  wineserver -w
}

case "$mode" in
up)
  holder="$3"
  started=$(date +%s)
  # What an earlier, interrupted run left goes first: its desktop may be the half-built one.
  end_server
  make_prefix
  output="$WINEPREFIX.desktop.txt"
  # Its output, and that of the Wine server and services it starts, to a file: they outlive this
  # script, and CTest would wait for whoever holds its output pipe.
  setsid wine "$holder" </dev/null >"$output" 2>&1 &
  holder_pid=$!
  while ! grep -q '^ready' "$output"; do
    if ! kill -0 "$holder_pid" 2>/dev/null || (($(date +%s) - started > limit)); then
      echo "wine-desktop.sh: $(basename "$holder") did not get its window within $limit s; its output:"
      cat "$output"
      exit 1
    fi
    sleep 0.1
  done
  echo "wine-desktop.sh: the desktop of $WINEPREFIX is up ($(($(date +%s) - started)) s)"
  ;;
down)
  end_server
  echo "wine-desktop.sh: the Wine server of $WINEPREFIX and its programs are ended"
  ;;
esac
