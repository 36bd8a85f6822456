#!/usr/bin/env bash
# Configures and builds one of the builds listed in CMakePresets.json (`cmake --list-presets`):
#
#   scripts/build.sh PRESET [cmake options...] [-- targets...]
#
# release builds in build/, asan in build-asan/, bench in build-bench/, fuzz in build-fuzz/.
# Configure runs again, from a fresh cache, whenever the options differ from those of the folder's
# last configure, so an option given later is never silently ignored. Warnings are errors in
# these builds; TERMARIO_WERROR=OFF scripts/build.sh ... turns that off (for a compiler that
# warns where ours does not).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="$1"; shift
options=()
targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = -- ]; then
    shift
    targets=("$@")
    break
  fi
  options+=("$1")
  shift
done
[ -n "${TERMARIO_WERROR:-}" ] && options+=("-DTERMARIO_WERROR=${TERMARIO_WERROR}")

case "$preset" in
  release) dir=build ;;
  *) dir="build-$preset" ;;
esac
stamp="$dir/.configured-with"
wanted="$preset ${options[*]}"
if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$wanted" ]; then
  fresh=()
  [ -f "$dir/CMakeCache.txt" ] && fresh=(--fresh)
  cmake --preset "$preset" "${fresh[@]}" "${options[@]}"
  echo "$wanted" > "$stamp"
fi
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$dir" --parallel --target "${targets[@]}"
else
  cmake --build "$dir" --parallel
fi
