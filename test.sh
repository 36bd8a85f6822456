#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
# TERMARIO_SANITIZE=1 builds and tests with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
if [ "${TERMARIO_SANITIZE:-0}" = 1 ]; then
  dir=build-asan
  scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=Debug -DTERMARIO_SANITIZE=ON -DTERMARIO_BUILD_BENCH=OFF
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  dir=build
  scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=Release
fi
cd "$dir"
ctest --output-on-failure --timeout 600 -j2
