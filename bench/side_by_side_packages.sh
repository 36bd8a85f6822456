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

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
