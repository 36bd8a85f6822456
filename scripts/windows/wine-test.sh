#!/usr/bin/env bash
# Runs a Qt Test program of the Windows build under Wine; CTest starts every test through it
# (CMAKE_CROSSCOMPILING_EMULATOR, tests/CMakeLists.txt):
#
#   wine-test.sh WINEPREFIX DLL_DIRS FONT_DIR PROGRAM.exe [ARGUMENTS...]
#
# DLL_DIRS (colon-separated) hold the Qt and compiler runtime libraries. Wine's Windows process
# does not see this shell's QT_* variables and has no console for Qt Test's report: the variables
# are set inside it (a batch file), the report goes to a file (-o FILE,txt) that is printed
# afterwards, and the exit code is the program's. Qt's offscreen platform reads its fonts from
# the one folder QT_QPA_FONTDIR names.
set -euo pipefail
export WINEPREFIX="$1"
dll_dirs="$2"
font_dir="$3"
program="$4"
shift 4
# (no menu entries, icons or file types of Wine's written into the user's home)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" WINEPATH=""

windows_path() { local p; p="$(realpath -m "$1")"; printf 'Z:%s' "${p//\//\\}"; }

IFS=: read -r -a dirs <<<"$dll_dirs"
for dir in "${dirs[@]}"; do
  WINEPATH+="${WINEPATH:+;}$(windows_path "$dir")"
done

# A fresh prefix is made once, whichever test comes first.
mkdir -p "$WINEPREFIX"
(
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1
    wineserver -w
  fi
) 9>"$WINEPREFIX.lock"

work="$(mktemp -d "${TMPDIR:-/tmp}/wine-test.XXXXXX")"
trap 'rm -rf "$work"' EXIT
batch="$work/run.bat"
report="$work/report.txt"
{
  echo "@echo off"
  echo "set QT_QPA_PLATFORM=offscreen"
  echo "set QT_QPA_FONTDIR=$(windows_path "$font_dir")"
  # What CTest gives the test (QT_SCALE_FACTOR, ...), the platform included.
  while IFS='=' read -r name value; do
    echo "set $name=${value//%/%%}"
  done < <(env | grep -E '^(QT|TERMARIO)_[A-Z0-9_]*=' || true)
  line="\"$(windows_path "$program")\""
  for argument in "$@"; do
    line+=" \"${argument//%/%%}\""
  done
  echo "$line -o \"$(windows_path "$report")\",txt"
  echo "exit /b %ERRORLEVEL%"
} | sed 's/$/\r/' >"$batch"

set +e
wine cmd /c "$(windows_path "$batch")" </dev/null
code=$?
set -e
[ -f "$report" ] && cat "$report"
exit "$code"
