#!/usr/bin/env bash
# Installs what bench/side_by_side.py needs and what the project's own setup does not:
# the two peer dictionary programs, a French-Italian dictionary for them, the converter
# that gives QStarDict that dictionary in its own format, and the X client library the
# harness talks DAMAGE and XTest with. Only the packages that are missing are installed.
set -euo pipefail

packages=(
  goldendict qstardict
  dict-freedict-fra-ita dictzip stardict-tools
  python3-xlib
  xvfb xauth openbox xdotool x11-utils fonts-dejavu-core
)

"$(dirname "$0")/../scripts/install-missing.sh" "${packages[@]}"
