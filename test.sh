#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
# TERMARIO_SANITIZE=1 builds and tests with AddressSanitizer and UndefinedBehaviorSanitizer.
# The builds are the presets release (build/) and asan (build-asan/) of CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
if [ "${TERMARIO_SANITIZE:-0}" = 1 ]; then
  preset=asan
  # (the build runs the content tool and the icon drawer, sanitized too)
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  preset=release
fi
scripts/build.sh "$preset"
ctest --preset "$preset"
