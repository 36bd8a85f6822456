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
# names. After the report comes one line of what the run cost (print_wine_use below).
set -euo pipefail
export WINEPREFIX="$1"
dll_dirs="$2"
font_dir="$3"
limit="$4"
program="$5"
shift 5
source "$(dirname "$0")/wine-prefix.sh"

export WINEPATH=""
IFS=: read -r -a dirs <<<"$dll_dirs"
for dir in "${dirs[@]}"; do
  WINEPATH+="${WINEPATH:+;}$(windows_path "$dir")"
done

# A fresh prefix is made once, whichever test comes first (under CTest, the fixture that starts
# the tests' shared desktop has made it already: wine-desktop.sh).
make_prefix

# The prefix's Wine server: the wineserver process whose working folder is named after the
# prefix folder's device and inode (Wine's server-DEV-INODE, in hexadecimal).
server_dir_name="$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")"
server_pid() {
  local pid
  for pid in $(pgrep -x 'wineserver64|wineserver'); do
    case "$(readlink "/proc/$pid/cwd" 2>/dev/null)" in */"$server_dir_name") echo "$pid" && return ;; esac
  done
}
# The processes whose environment holds the entry NAME=VALUE.
processes_with_environment() { grep -lzxF "$1" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 || true; }
# CPU time (user + system) of a process in clock ticks, from /proc/PID/stat.
cpu_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

work="$(mktemp -d "${TMPDIR:-/tmp}/wine-test.XXXXXX")"
trap 'rm -rf "$work"' EXIT
batch="$work/run.bat"
report="$work/report.txt"
{
  echo "@echo off"
  echo "set QT_QPA_PLATFORM=offscreen"
  # Qt's messages from before Qt Test takes them over (the application's start, where a failure
  # of Qt's own event window would show) go to the standard error, printed with Wine's output
  # below: a program without a console sends them to the debugger, where nobody reads them.
  echo "set QT_FORCE_STDERR_LOGGING=1"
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
# What the run cost the prefix's Wine server, and what else ran: every Win32 wait, event, timer
# and window message of a Windows program is a request to that one server, so a test slowed
# down by a busy machine or by a neighbour on the same prefix shows there. On a failure, the
# prefix's Wine processes are listed too, with their priority and CPU time.
print_wine_use() {
  local pid ticks line
  pid="$(server_pid)"
  line="wine-test.sh: $(basename "$program") ran $(($(date +%s) - started)) s, load average $(cut -d' ' -f1-3 /proc/loadavg)"
  if [ -n "$pid" ]; then
    ticks=$(cpu_ticks "$pid")
    [ "$pid" = "$server_at_start" ] && ticks=$((ticks - server_ticks_at_start))
    line+="; the prefix's Wine server (pid $pid, nice $(ps -o ni= -p "$pid" | tr -d ' ' || true)) used"
    line+=" $(awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", t / hz }') s of CPU meanwhile"
    [ "$pid" != "$server_at_start" ] && line+=" (started during the run)"
  fi
  echo "$line"
  if [ "$1" != 0 ]; then
    echo "wine-test.sh: the prefix's Wine processes:"
    ps -o pid,ni,stat,etime,time,args -p "$(
      {
        echo "$pid"
        for pid in $(processes_with_environment "WINEPREFIX=$WINEPREFIX"); do
          case "$(readlink "/proc/$pid/exe" 2>/dev/null)" in */wine*) echo "$pid" ;; esac
        done
      } | grep . | sort -u | paste -sd,
    )" 2>/dev/null | cut -c1-200 || true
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
  print_wine_use 124 || true
  kill -KILL $(program_processes) "$wine" 2>/dev/null
  end_timer
  exit 124
}
# The program's Unix processes, its child processes included (Wine starts them detached, with
# the environment of the Windows process that starts them): those that carry this run's mark.
program_processes() {
  local path pid
  path="$(windows_path "$program")"
  for pid in $(processes_with_environment "WINE_TEST_RUN=$work"); do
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
started=$(date +%s)
server_at_start="$(server_pid)"
server_ticks_at_start=0
[ -n "$server_at_start" ] && server_ticks_at_start=$(cpu_ticks "$server_at_start")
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
print_wine_use "$code" || true # (never the test's exit code)
exit "$code"
