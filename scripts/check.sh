#!/usr/bin/env bash
# The quick loop on one test: builds what the test needs, then runs it, or some of its rows.
#
#   scripts/check.sh tst_matching                          the whole test
#   scripts/check.sh tst_matching entryMatches             one test function, every row
#   scripts/check.sh tst_matching 'entryMatches:ROW NAME'  one row of its data table
#   scripts/check.sh tst_matching -functions               what there is to choose from
#
# Arguments after the name go to the test program (Qt Test's own options). The test runs from
# the release build (build/, configured with the release preset when it is not yet), on the
# offscreen platform as in the suite. A name that CTest knows but that is no program of its own
# (tst_scaling_2x, install_tree, memcheck_session...) is run by CTest after a full build.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
  sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
name="$1"; shift
[ -f build/build.ninja ] || cmake --preset release

if ninja -C build -t query "$name" >/dev/null 2>&1; then
  cmake --build build --target "$name"
  if [ -x "build/tests/$name" ]; then
    cd build/tests
    QT_QPA_PLATFORM=offscreen exec "./$name" "$@"
  fi
fi
cmake --build build
exec ctest --test-dir build --output-on-failure -R "^${name}\$"
