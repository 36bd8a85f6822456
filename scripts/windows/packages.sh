#!/usr/bin/env bash
# Installs the Debian packages of the Windows cross build, only those that are missing.
set -euo pipefail
packages=(
  g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 wine nsis zip unzip dpkg-dev
  qt6-base-dev qt6-base-dev-tools cmake ninja-build perl python3 pkg-config
  # the tests' fonts: the skin's own under Wine (Tahoma), and the Linux build's
  fonts-wine fonts-liberation2 fonts-dejavu-core
  # the program driven under Wine on an X server of its own, read through the X server
  xvfb xdotool x11-utils openbox xclip imagemagick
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
