#!/usr/bin/env bash
# The Windows build in one command: cross-builds the program and its tests (the windows preset
# of CMakePresets.json, in build-windows/), runs the test suite under Wine, makes the installer
# and the portable zip (build-windows/package/), and drives the real program from the zip and
# from the installer under Wine on an X server of its own (tests/desktop/windows_checks.py),
# checks its window and its drags and copies with Win32 programs of our own
# (tests/desktop/windows_window_checks.py), and signs the packages again with a throwaway
# certificate and verifies them.
#
#   scripts/windows/build.sh
#
# With a code signing certificate in the environment (TERMARIO_SIGN_PKCS12, TERMARIO_SIGN_PASSWORD,
# TERMARIO_SIGN_TIMESTAMP_URL: packaging/sign-windows.sh) the packages are signed; without one
# they are not, and the build says so.
#
# It needs the Windows dependencies, built once by scripts/windows/deps.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
deps="${TERMARIO_WIN_DEPS:-$HOME/.cache/termario-win64}"
if ! ls "$deps"/qt-*/.built "$deps"/cryptopp-*/.built >/dev/null 2>&1; then
  echo "The Windows dependencies are not built in $deps: run scripts/windows/deps.sh first." >&2
  exit 1
fi
scripts/windows/packages.sh

started=$(date +%s)
step() { echo "== $* ($(( $(date +%s) - started )) s)"; }

step "Build"
scripts/build.sh windows
step "Tests under Wine"
ctest --preset windows
step "Installer and portable zip"
packaging/sign-windows.sh --status
rm -rf build-windows/package
cpack --config build-windows/CPackConfig.cmake -B build-windows/package
step "The program from the zip and from the installer, under Wine on a desktop"
for check in portable installer signing; do
  /usr/bin/python3 tests/desktop/windows_checks.py "$check" build-windows
done
step "The window as Windows handles it, and Windows programs at the other end of its copies and drags"
/usr/bin/python3 tests/desktop/windows_window_checks.py build-windows
step "Done"
ls -l build-windows/package/*.exe build-windows/package/*.zip
