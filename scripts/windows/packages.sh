#!/usr/bin/env bash
# Installs the Debian packages of the Windows cross build, only those that are missing.
set -euo pipefail
packages=(
  g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 wine nsis zip unzip dpkg-dev
  qt6-base-dev qt6-base-dev-tools cmake ninja-build perl python3 pkg-config
  # Qt's French and Italian texts, built into the program
  qt6-translations-l10n
  # the tests' fonts: the skin's own under Wine (Tahoma), and the Linux build's
  fonts-wine fonts-liberation2 fonts-dejavu-core
  # the program driven under Wine on an X server of its own, read through the X server
  xvfb xdotool x11-utils openbox xclip imagemagick
  # Authenticode signing of the packages, and the checks' throwaway certificate and resource reader
  osslsigncode openssl python3-pefile
)
"$(dirname "$0")/../install-missing.sh" "${packages[@]}"
