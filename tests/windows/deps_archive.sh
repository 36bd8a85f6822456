#!/usr/bin/env bash
# scripts/windows/deps.sh with a prebuilt archive, on small stand-in parts in scratch folders:
# --pack makes the archive and its checksum line, --from unpacks only the parts not built here
# (the pkg-config files then read from where they lie), and refuses, saying why, an archive that
# does not match its checksum, that has another version, or whose parts were built otherwise.
# A marker left empty (as the script wrote them before markers recorded anything) stands for
# the same version built with the script's options.
#
#   deps_archive.sh PATH/TO/deps.sh
set -uo pipefail
deps="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/deps-archive.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
passed=0
check() { # description, then the command: passes when it does
  local what="$1"
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "FAIL: $what"
    failures=$((failures + 1))
  fi
}
upstream() { local v; v="$(dpkg-query -W -f='${source:Upstream-Version}' "$1")"; echo "${v%%+*}"; }
qt="qt-$(upstream qt6-base-dev)"
cryptopp="cryptopp-$(upstream libcrypto++-dev)"

# Stand-in parts as a build leaves them: a pkg-config file naming the folder it was built in.
make_parts() { # folder, marker text
  local part
  for part in "$qt" "$cryptopp"; do
    mkdir -p "$1/$part/lib/pkgconfig"
    printf 'prefix=%s\nlibdir=${prefix}/lib\n' "$1/$part" >"$1/$part/lib/pkgconfig/$part.pc"
    printf '%s' "$2" >"$1/$part/.built"
  done
}
run() { # deps folder, log, deps.sh arguments → deps.sh's exit code
  local dir="$1" log="$2"
  shift 2
  TERMARIO_WIN_DEPS="$dir" "$deps" "$@" >"$log" 2>&1
}

# Packing: nothing to pack in an empty folder; the built parts with their checksum line.
run "$work/empty" "$work/log" --pack "$work/out/deps.tar.xz"
check "--pack refuses a folder without the parts" test $? -eq 3
check "--pack says what is missing" grep -q "Nothing packed: .* is not built" "$work/log"
make_parts "$work/built" ""
run "$work/built" "$work/log" --pack "$work/out/deps.tar.xz"
check "--pack packs the built parts" test $? -eq 0
check "--pack writes the archive's checksum line" bash -c "cd '$work/out' && sha256sum --check --status SHA256SUMS"
check "the archive holds both parts" bash -c "tar -tJf '$work/out/deps.tar.xz' | grep -qx '$qt/.built' && tar -tJf '$work/out/deps.tar.xz' | grep -qx '$cryptopp/.built'"

# Unpacking into an empty folder, then nothing to do.
run "$work/fresh" "$work/log" --from "$work/out/deps.tar.xz"
check "--from unpacks into an empty folder" test $? -eq 0
check "--from leaves the parts marked" test -f "$work/fresh/$qt/.built" -a -f "$work/fresh/$cryptopp/.built"
check "the unpacked pkg-config files read from where they lie" grep -qx 'prefix=${pcfiledir}/../..' "$work/fresh/$cryptopp/lib/pkgconfig/$cryptopp.pc"
run "$work/fresh" "$work/log" --check
check "--check finds the unpacked parts current" test $? -eq 0
touch "$work/fresh/$qt/kept"
run "$work/fresh" "$work/log" --from "$work/nowhere.tar.xz"
check "--from reads no archive when the parts are built" test $? -eq 0
check "--from leaves built parts as they are" test -f "$work/fresh/$qt/kept"

# Only the missing part is unpacked.
rm -rf "$work/fresh/$cryptopp"
run "$work/fresh" "$work/log" --from "$work/out/deps.tar.xz"
check "--from unpacks the missing part" test $? -eq 0 -a -f "$work/fresh/$cryptopp/.built"
check "--from keeps the part built here" test -f "$work/fresh/$qt/kept"

# Refusals, each saying why, with nothing unpacked.
refused() { # description, archive, expected message
  rm -rf "$work/target"
  run "$work/target" "$work/log" --from "$2"
  local code=$?
  check "$1: refused" test "$code" -eq 3
  check "$1: says why" grep -q "$3" "$work/log"
  check "$1: nothing unpacked" test ! -e "$work/target/$qt" -a ! -e "$work/target/$cryptopp"
}
cp "$work/out/deps.tar.xz" "$work/out/copy.tar.xz"
refused "no checksum line" "$work/out/copy.tar.xz" "has no checksum for copy.tar.xz"
printf '0%.0s' {1..64} >"$work/sum" && echo "  copy.tar.xz" >>"$work/sum" && cat "$work/sum" >>"$work/out/SHA256SUMS"
refused "a wrong checksum" "$work/out/copy.tar.xz" "does not match its checksum"

pack_by_hand() { # folder with parts, archive name → the archive, with its checksum line
  mkdir -p "$work/hand"
  tar -C "$1" -cJf "$work/hand/$2" $(ls "$1")
  (cd "$work/hand" && sha256sum "$2" >>SHA256SUMS)
  echo "$work/hand/$2"
}
make_parts "$work/stale" "source: qt6-base 6.4.2+dfsg-10
compiler: x86_64-w64-mingw32-g++-posix 12
options: -xplatform win32-g++ -debug
"
refused "other options" "$(pack_by_hand "$work/stale" stale.tar.xz)" "options: \"-xplatform win32-g++ -debug\", this script: \"-xplatform"
make_parts "$work/other" ""
mv "$work/other/$qt" "$work/other/qt-6.0.0"
refused "another Qt" "$(pack_by_hand "$work/other" other.tar.xz)" "holds no Qt .*(it has: qt-6.0.0)"

# A part built here otherwise is not current.
make_parts "$work/stale-here" "options: -static"
run "$work/stale-here" "$work/log" --check
check "--check refuses a part built otherwise" test $? -eq 3
check "--check says how it was built" grep -q "was built otherwise: .*options: \"-static\"" "$work/log"

[ "$failures" -eq 0 ] || { echo "--- last deps.sh output:"; cat "$work/log"; }
echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
