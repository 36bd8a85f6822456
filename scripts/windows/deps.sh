#!/usr/bin/env bash
# Builds, once, what the Windows cross build needs and Debian does not ship for MinGW:
# Qt 6's base (Core, Gui, Widgets, Test and the windows and offscreen platforms) and Crypto++,
# both from Debian's own source packages, the versions the Linux build uses.
# They go to a prefix outside the tree (TERMARIO_WIN_DEPS, default ~/.cache/termario-win64),
# one folder per part and version. A part's .built marker records what it was built with (the
# version, the source package, the compiler, the build options); a part built already as this
# script builds it is skipped, one built otherwise is built again.
#
#   scripts/windows/deps.sh [PART...]    parts: packages sources qt cryptopp (default: all)
#   scripts/windows/deps.sh --from FILE  the parts not built here, from an archive made by --pack
#                                        (its checksum read from the SHA256SUMS beside it); an
#                                        archive whose parts this script would build otherwise
#                                        is refused, saying why
#   scripts/windows/deps.sh --pack FILE  an archive of the built parts, and its SHA256SUMS line
#   scripts/windows/deps.sh --check      whether every part is built here as this script builds it
#
# --from, --pack and --check exit with 3 when they refuse (a part missing or built otherwise, a
# checksum that does not match). TERMARIO_JOBS sets the number of compile jobs (default: the
# number of cores).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
prefix="${TERMARIO_WIN_DEPS:-$HOME/.cache/termario-win64}"
jobs="${TERMARIO_JOBS:-$(nproc)}"

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

refuse() { echo "$*" >&2; exit 3; }

mode=build
archive=""
case "${1:-}" in
  --from | --pack)
    [ $# -eq 2 ] || { echo "usage: $0 $1 FILE" >&2; exit 2; }
    mode="${1#--}"
    archive="$(realpath -m "$2")"
    set -- ;;
  --check)
    mode=check
    set -- ;;
esac

parts=("$@")
[ ${#parts[@]} -eq 0 ] && parts=(packages sources qt cryptopp)
wanted() { [[ " ${parts[*]} " == *" $1 "* ]]; }
started_all=$(date +%s)

step_started=0
step() { step_started=$(date +%s); echo "== $*"; }
step_done() { echo "   done in $(( $(date +%s) - step_started )) s"; }

if [ "$mode" = build ] && wanted packages; then
  step "Packages (MinGW-w64, Wine, NSIS, the host Qt tools)"
  "$here/packages.sh"
  step_done
fi

# The versions of the Linux build's packages, so both builds use the same Qt and Crypto++.
for package in qt6-base-dev libcrypto++-dev; do
  dpkg-query -W "$package" >/dev/null 2>&1 \
    || { echo "$package is not installed: scripts/setup.sh or scripts/windows/packages.sh installs it." >&2; exit 1; }
done
upstream() { local v; v="$(dpkg-query -W -f='${source:Upstream-Version}' "$1")"; echo "${v%%+*}"; }
qt_version="$(upstream qt6-base-dev)"
cryptopp_version="$(upstream libcrypto++-dev)"
source_of() { dpkg-query -W -f='${source:Package} ${source:Version}' "$1"; }
qt_source="$(source_of qt6-base-dev)"
cryptopp_source="$(source_of libcrypto++-dev)"

# This machine's multiarch folder, where the host Qt (its tools, for the cross build) lives.
triplet="$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)"
compiler=x86_64-w64-mingw32-g++-posix

# How each part is built, without this machine's paths: what its marker records.
qt_options=(
  -xplatform win32-g++ -qt-host-path /usr
  -release -shared -nomake examples -nomake tests
  -qt-zlib -qt-pcre -qt-harfbuzz -qt-freetype -qt-libpng -qt-libjpeg
  -no-opengl -no-dbus -no-feature-network -no-feature-sql -no-feature-xml
  -no-feature-printsupport -no-feature-concurrent -no-feature-vulkan -no-feature-tabletevent
  -no-feature-testlib_selfcover
)
cryptopp_options=(
  static "CXX=$compiler" AR=x86_64-w64-mingw32-ar RANLIB=x86_64-w64-mingw32-ranlib
  "CXXFLAGS=-DNDEBUG -O2 -pipe"
)

part_dir() { # part → its folder name
  case "$1" in
    qt) echo "qt-$qt_version" ;;
    cryptopp) echo "cryptopp-$cryptopp_version" ;;
  esac
}
part_title() {
  case "$1" in
    qt) echo "Qt $qt_version" ;;
    cryptopp) echo "Crypto++ $cryptopp_version" ;;
  esac
}
marker() { # part → the marker this script writes when it has built the part
  local options compiler_version
  case "$1" in
    qt) options="${qt_options[*]}"; echo "source: $qt_source" ;;
    cryptopp) options="${cryptopp_options[*]}"; echo "source: $cryptopp_source" ;;
  esac
  compiler_version="$("$compiler" -dumpfullversion 2>/dev/null || echo unknown)"
  echo "compiler: $compiler $compiler_version"
  echo "options: $options"
}
# A recorded marker against the one this script would write, line by line: the compiler is
# recorded for the reader (the runtime libraries come from this machine's compiler in any case).
# An empty marker is what this script wrote before markers recorded anything: the folder's name
# still carries the version, and the options were this script's.
differences() { # part, recorded marker file → what differs (one line), nothing when current
  local part="$1" file="$2" key recorded expected differ=()
  [ -s "$file" ] || return 0
  for key in source options; do
    recorded="$(sed -n "s/^$key: //p" "$file")"
    expected="$(marker "$part" | sed -n "s/^$key: //p")"
    [ "$recorded" = "$expected" ] || differ+=("$key: \"$recorded\", this script: \"$expected\"")
  done
  [ ${#differ[@]} -eq 0 ] || (IFS=';'; echo "${differ[*]}" | sed 's/;/; /g')
}
# Whether a part is built here as this script builds it; says why not otherwise.
built_here() { # part
  local file="$prefix/$(part_dir "$1")/.built"
  if [ ! -f "$file" ]; then
    echo "$(part_title "$1") is not built in $prefix"
    return 1
  fi
  local differ
  differ="$(differences "$1" "$file")"
  if [ -n "$differ" ]; then
    echo "$(part_title "$1") in $prefix was built otherwise: $differ"
    return 1
  fi
}
# pkg-config files read from wherever the folder lies (unpacked elsewhere than built).
relocate_pkgconfig() { # part folder
  local pc
  for pc in "$1"/lib/pkgconfig/*.pc; do
    [ -f "$pc" ] && sed -i 's|^prefix=/.*|prefix=${pcfiledir}/../..|' "$pc"
  done
  return 0
}

if [ "$mode" = check ]; then
  status=0
  for part in qt cryptopp; do built_here "$part" || status=3; done
  exit "$status"
fi

if [ "$mode" = pack ]; then
  for part in qt cryptopp; do why="$(built_here "$part")" || refuse "Nothing packed: $why"; done
  mkdir -p "$(dirname "$archive")"
  step "Packing $(part_dir qt) and $(part_dir cryptopp) into $archive"
  tar -C "$prefix" --sort=name --owner=0 --group=0 --numeric-owner -cf - "$(part_dir qt)" "$(part_dir cryptopp)" \
    | xz -T0 -6 >"$archive.part"
  mv "$archive.part" "$archive"
  sums="$(dirname "$archive")/SHA256SUMS"
  name="$(basename "$archive")"
  { [ -f "$sums" ] && grep -v "  $name\$" "$sums" || true; (cd "$(dirname "$archive")" && sha256sum "$name"); } >"$sums.part"
  mv "$sums.part" "$sums"
  echo "   $(du -h "$archive" | cut -f1); checksum in $sums"
  step_done
  exit 0
fi

if [ "$mode" = from ]; then
  needed=()
  for part in qt cryptopp; do
    if built_here "$part" >/dev/null; then
      echo "== $(part_title "$part") for Windows: already built in $prefix/$(part_dir "$part")"
    else
      needed+=("$part")
    fi
  done
  [ ${#needed[@]} -eq 0 ] && exit 0
  [ -f "$archive" ] || refuse "No archive $archive"
  sums="$(dirname "$archive")/SHA256SUMS"
  name="$(basename "$archive")"
  line="$(grep "  $name\$" "$sums" 2>/dev/null || true)"
  [ -n "$line" ] || refuse "Archive refused: $sums has no checksum for $name"
  (cd "$(dirname "$archive")" && sha256sum --check --status <<<"$line") \
    || refuse "Archive refused: $name does not match its checksum in $sums"
  contents="$(tar -tJf "$archive")"
  mkdir -p "$prefix"
  unpack="$(mktemp -d "$prefix/.unpack.XXXXXX")"
  trap 'rm -rf "$unpack"' EXIT
  dirs=()
  for part in "${needed[@]}"; do
    dir="$(part_dir "$part")"
    if ! grep -qx "$dir/.built" <<<"$contents"; then
      has="$(sed -n "s|^\(${dir%%-*}-[^/]*\)/\.built\$|\1|p" <<<"$contents" | paste -sd ' ')"
      refuse "Archive refused: it holds no $(part_title "$part"), the version this script builds (it has: ${has:-none})"
    fi
    dirs+=("$dir")
  done
  tar -xJf "$archive" -C "$unpack" "${dirs[@]/%//.built}"
  for part in "${needed[@]}"; do
    differ="$(differences "$part" "$unpack/$(part_dir "$part")/.built")"
    [ -z "$differ" ] || refuse "Archive refused: its $(part_title "$part") was built otherwise: $differ"
  done
  step "${dirs[*]} for Windows: from $name"
  tar -xJf "$archive" -C "$unpack" "${dirs[@]}"
  for dir in "${dirs[@]}"; do
    relocate_pkgconfig "$unpack/$dir"
    rm -rf "${prefix:?}/$dir"
    mv "$unpack/$dir" "$prefix/$dir"
  done
  step_done
  echo "Windows dependencies ready in $prefix ($(( $(date +%s) - started_all )) s)"
  exit 0
fi

if wanted sources; then
  step "Debian's source entries"
  # Derived from this machine's own binary entries, for the suites of its release.
  entries="$("$here/source_entries.py")"
  if [ -n "$entries" ]; then
    echo "$entries" | $sudo tee /etc/apt/sources.list.d/termario-sources.sources >/dev/null
    $sudo apt-get update -qq
  fi
  step_done
fi

mkdir -p "$prefix/src"
fetch() { # "package version" (the installed binary package's source) → the unpacked source folder
  local package="${1% *}" version="${1#* }" dir
  local dsc="$prefix/src/${package}_${version#*:}.dsc" pattern="$package-$(upstream_of "$version")*"
  dir="$(find "$prefix/src" -maxdepth 1 -type d -name "$pattern" | head -n1)"
  if [ -z "$dir" ] || [ ! -f "$dsc" ]; then
    [ -n "$dir" ] && rm -rf "$dir"
    (cd "$prefix/src" && apt-get source -qq "$package=$version" >/dev/null) || {
      echo "apt-get source $package=$version failed: is there a deb-src entry for it? (scripts/windows/deps.sh sources)" >&2
      exit 1
    }
    dir="$(find "$prefix/src" -maxdepth 1 -type d -name "$pattern" | head -n1)"
  fi
  if [ -z "$dir" ]; then
    echo "apt-get source $package=$version left no folder $pattern in $prefix/src" >&2
    exit 1
  fi
  echo "$dir"
}
upstream_of() { local v="${1#*:}"; echo "${v%-*}"; }

# A part built otherwise (or half built) is built again from scratch.
fresh_part() { # part
  local why
  if why="$(built_here "$1")"; then
    echo "== $(part_title "$1") for Windows: already built in $prefix/$(part_dir "$1")"
    return 1
  fi
  [ -f "$prefix/$(part_dir "$1")/.built" ] && echo "== $why: building it again"
  rm -rf "${prefix:?}/$(part_dir "$1")"
}

qt_prefix="$prefix/$(part_dir qt)"
if wanted qt && fresh_part qt; then
  step "Qt $qt_version base: source ($qt_source)"
  qt_src="$(fetch "$qt_source")"
  step_done
  step "Qt $qt_version base: configure for Windows x86_64"
  qt_build="$prefix/build-qt-$qt_version"
  rm -rf "$qt_build" && mkdir -p "$qt_build"
  (cd "$qt_build" && "$qt_src/configure" "${qt_options[@]}" -prefix "$qt_prefix" \
    -- -DCMAKE_TOOLCHAIN_FILE="$here/../../cmake/MinGW64.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$triplet/cmake" -G Ninja) >"$qt_build.configure.log" 2>&1 \
    || { tail -40 "$qt_build.configure.log"; exit 1; }
  step_done
  step "Qt $qt_version base: build ($jobs jobs; log in $qt_build.build.log)"
  cmake --build "$qt_build" --parallel "$jobs" >"$qt_build.build.log" 2>&1 \
    || { tail -40 "$qt_build.build.log"; exit 1; }
  step_done
  step "Qt $qt_version base: install"
  cmake --install "$qt_build" >/dev/null
  relocate_pkgconfig "$qt_prefix"
  marker qt >"$qt_prefix/.built"
  echo "   $(du -sh "$qt_prefix" | cut -f1) in $qt_prefix"
  step_done
fi

cryptopp_prefix="$prefix/$(part_dir cryptopp)"
if wanted cryptopp && fresh_part cryptopp; then
  step "Crypto++ $cryptopp_version: source ($cryptopp_source)"
  cp_src="$(fetch "$cryptopp_source")"
  step_done
  step "Crypto++ $cryptopp_version: static library for Windows x86_64"
  make -C "$cp_src" clean >/dev/null 2>&1 || true
  make -C "$cp_src" -j"$jobs" "${cryptopp_options[@]}" >"$cryptopp_prefix.build.log" 2>&1 \
    || { tail -40 "$cryptopp_prefix.build.log"; exit 1; }
  make -C "$cp_src" install-lib PREFIX="$cryptopp_prefix" >>"$cryptopp_prefix.build.log" 2>&1 \
    || { tail -40 "$cryptopp_prefix.build.log"; exit 1; }
  # As Debian lays it out: the headers under cryptopp/ too, and a pkg-config file, which names
  # the system library that the random-number code calls on Windows.
  ln -sfn crypto++ "$cryptopp_prefix/include/cryptopp"
  mkdir -p "$cryptopp_prefix/lib/pkgconfig"
  cat >"$cryptopp_prefix/lib/pkgconfig/libcrypto++.pc" <<PC
prefix=\${pcfiledir}/../..
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: Crypto++
Description: Crypto++ cryptographic library (static, Windows x86_64)
Version: $cryptopp_version
Cflags: -I\${includedir}
Libs: -L\${libdir} -lcrypto++ -lbcrypt
PC
  echo "   $(du -sh "$cryptopp_prefix" | cut -f1) in $cryptopp_prefix"
  marker cryptopp >"$cryptopp_prefix/.built"
  step_done
fi
echo "Windows dependencies ready in $prefix ($(du -sh "$prefix" --exclude=src --exclude='build-*' | cut -f1) installed; $(( $(date +%s) - started_all )) s)"
