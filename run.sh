#!/usr/bin/env bash
# Installs what is missing, builds, and launches the dictionary.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "$(uname -s)" = Linux ]; then
  echo "There is no graphical display here (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Run the dictionary on a desktop session, or inside a virtual display:" >&2
  echo "    xvfb-run -a ./build/app/termario" >&2
  exit 1
fi
exec ./build/app/termario
