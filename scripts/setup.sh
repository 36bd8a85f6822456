#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev qt6-translations-l10n
  libcrypto++-dev libbenchmark-dev
  hunspell hunspell-fr hunspell-it
  xvfb xauth fonts-dejavu-core fonts-liberation2
  openbox xdotool x11-utils dbus-daemon at-spi2-core python3 python3-pyatspi imagemagick
  python3-gi gir1.2-gtk-3.0
  weston qt6-wayland
  desktop-file-utils appstream dpkg-dev file valgrind
)

"$(dirname "$0")/install-missing.sh" "${packages[@]}"
