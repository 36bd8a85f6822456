#!/usr/bin/env bash
# Runs a Qt Test program of the Windows build under Wine; CTest starts every test through it
# (CMAKE_CROSSCOMPILING_EMULATOR, tests/CMakeLists.txt):
#
#   wine-test.sh WINEPREFIX DLL_DIRS FONT_DIR TIME_LIMIT PROGRAM.exe [ARGUMENTS...]
#
# DLL_DIRS (colon-separated) hold the Qt and compiler runtime libraries. Wine's Windows process
# does not see this shell's QT_* variables and has no console for Qt Test's report: the variables
# are set inside it (a batch file), the report goes to a file (-o FILE,txt) that is printed
# afterwards, whether the program passed, failed, crashed, was stopped from outside or ran past
# TIME_LIMIT seconds, and the exit code is the program's (124 when it was stopped). TIME_LIMIT is
# set below CTest's own: CTest ends a test at its limit with SIGKILL, which leaves no chance to
# print anything. Qt's offscreen platform reads its fonts from the one folder QT_QPA_FONTDIR
# names.
set -euo pipefail
export WINEPREFIX="$1"
dll_dirs="$2"
font_dir="$3"
limit="$4"
program="$5"
shift 5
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
    if ! wineboot -i >"$WINEPREFIX.wineboot.log" 2>&1 || ! wineserver -w || [ ! -f "$WINEPREFIX/system.reg" ]; then
      cat "$WINEPREFIX.wineboot.log" >&2
      echo "wine-test.sh: wineboot could not make the Wine prefix $WINEPREFIX (its output above)" >&2
      exit 1
    fi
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

# The report is printed however the run ends: the program's exit, a signal from outside, or
# the time limit (what the report has by then; then the program and what it started are ended).
print_report() {
  if [ -s "$report" ]; then
    cat "$report"
  else
    echo "wine-test.sh: $(basename "$program") wrote no report ($1)"
  fi
  if [ -s "$work/wine.txt" ]; then
    echo "wine-test.sh: what Wine printed:"
    cat "$work/wine.txt"
  fi
}
descendants() {
  local child
  for child in $(ps -o pid= --ppid "$1"); do
    descendants "$child"
    echo "$child"
  done
}
stop_program() {
  echo "wine-test.sh: $(basename "$program") $1; its report so far:"
  print_report "stopped before it wrote one"
  kill -KILL $(program_processes) "$wine" 2>/dev/null
  end_timer
  exit 124
}
# The program's Unix processes, its child processes included (Wine starts them detached, with
# the environment of the Windows process that starts them): those that carry this run's mark.
program_processes() {
  local path pid
  path="$(windows_path "$program")"
  for pid in $(grep -lzxF "WINE_TEST_RUN=$work" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3); do
    if grep -qziF "$path" "/proc/$pid/cmdline" 2>/dev/null; then
      echo "$pid"
    fi
  done
}
end_timer() { kill $(descendants "$timer") "$timer" 2>/dev/null || true; }
# Wine's own messages go to a file, printed after the report: the Wine server and the Windows
# services that the first program of a prefix starts inherit its output and outlive it, and
# CTest would wait for them (on an output pipe held open) to end the test.
# cmd.exe by its full Windows path: given a bare name, Wine starts it through start.exe and the
# shell's ShellExecuteEx, which now and then fails on a busy machine with a fresh prefix
# ("ShellExecuteEx failed: Internal error") before the test has run at all.
WINE_TEST_RUN="$work" wine 'C:\windows\system32\cmd.exe' /c "$(windows_path "$batch")" </dev/null >"$work/wine.txt" 2>&1 &
wine=$!
(sleep "$limit" && kill -USR1 $$) </dev/null >/dev/null 2>&1 &
timer=$!
trap 'stop_program "stopped from outside"' TERM INT
trap 'stop_program "still running after $limit s"' USR1
set +e
wait "$wine"
code=$?
set -e
trap - TERM INT
trap '' USR1 # (the limit reached as the program ends)
end_timer
print_report "exit code $code"
exit "$code"
