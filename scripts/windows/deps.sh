#!/usr/bin/env bash
# Builds, once, what the Windows cross build needs and Debian does not ship for MinGW:
# Qt 6's base (Core, Gui, Widgets, Test and the windows and offscreen platforms) and Crypto++,
# both from Debian's own source packages, the versions the Linux build uses.
# They go to a prefix outside the tree (TERMARIO_WIN_DEPS, default ~/.cache/termario-win64);
# a part already built for the same version is skipped.
#
#   scripts/windows/deps.sh [PART...]     parts: packages sources qt cryptopp (default: all)
#
# TERMARIO_JOBS sets the number of compile jobs (default: the number of cores).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
prefix="${TERMARIO_WIN_DEPS:-$HOME/.cache/termario-win64}"
jobs="${TERMARIO_JOBS:-$(nproc)}"
mkdir -p "$prefix/src"

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

parts=("$@")
[ ${#parts[@]} -eq 0 ] && parts=(packages sources qt cryptopp)
wanted() { [[ " ${parts[*]} " == *" $1 "* ]]; }
started_all=$(date +%s)

step_started=0
step() { step_started=$(date +%s); echo "== $*"; }
step_done() { echo "   done in $(( $(date +%s) - step_started )) s"; }

if wanted packages; then
  step "Packages (MinGW-w64, Wine, NSIS, the host Qt tools)"
  "$here/packages.sh"
  step_done
fi

if wanted sources; then
  step "Debian's source entries"
  if ! grep -rqs "deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/ \
    && ! grep -rqs "Types:.*deb-src" /etc/apt/sources.list.d/; then
    # The same archive as the binary entry, for source packages only.
    $sudo tee /etc/apt/sources.list.d/termario-sources.sources >/dev/null <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    $sudo apt-get update -qq
  fi
  step_done
fi

# The versions of the Linux build's packages, so both builds use the same Qt and Crypto++.
qt_version="$(dpkg-query -W -f='${source:Upstream-Version}' qt6-base-dev)"
cryptopp_version="$(dpkg-query -W -f='${source:Upstream-Version}' libcrypto++-dev)"
qt_version="${qt_version%%+*}"
cryptopp_version="${cryptopp_version%%+*}"

fetch() { # package, version → the unpacked source folder
  local dir
  dir="$(find "$prefix/src" -maxdepth 1 -type d -name "$1-$2*" | head -n1)"
  if [ -z "$dir" ]; then
    (cd "$prefix/src" && apt-get source -qq "$1" >/dev/null)
    dir="$(find "$prefix/src" -maxdepth 1 -type d -name "$1-$2*" | head -n1)"
  fi
  echo "$dir"
}

qt_prefix="$prefix/qt-$qt_version"
if ! wanted qt; then
  :
elif [ -f "$qt_prefix/.built" ]; then
  echo "== Qt $qt_version for Windows: already built in $qt_prefix"
else
  step "Qt $qt_version base: source"
  qt_src="$(fetch qt6-base "$qt_version")"
  step_done
  step "Qt $qt_version base: configure for Windows x86_64"
  qt_build="$prefix/build-qt-$qt_version"
  rm -rf "$qt_build" && mkdir -p "$qt_build"
  (cd "$qt_build" && "$qt_src/configure" \
    -xplatform win32-g++ -qt-host-path /usr -prefix "$qt_prefix" \
    -release -shared -nomake examples -nomake tests \
    -qt-zlib -qt-pcre -qt-harfbuzz -qt-freetype -qt-libpng -qt-libjpeg \
    -no-opengl -no-dbus -no-feature-network -no-feature-sql -no-feature-xml \
    -no-feature-printsupport -no-feature-concurrent -no-feature-vulkan -no-feature-tabletevent \
    -no-feature-testlib_selfcover \
    -- -DCMAKE_TOOLCHAIN_FILE="$here/../../cmake/MinGW64.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -G Ninja) >"$qt_build.configure.log" 2>&1 \
    || { tail -40 "$qt_build.configure.log"; exit 1; }
  step_done
  step "Qt $qt_version base: build ($jobs jobs; log in $qt_build.build.log)"
  cmake --build "$qt_build" --parallel "$jobs" >"$qt_build.build.log" 2>&1 \
    || { tail -40 "$qt_build.build.log"; exit 1; }
  step_done
  step "Qt $qt_version base: install"
  cmake --install "$qt_build" >/dev/null
  touch "$qt_prefix/.built"
  echo "   $(du -sh "$qt_prefix" | cut -f1) in $qt_prefix"
  step_done
fi

cryptopp_prefix="$prefix/cryptopp-$cryptopp_version"
if ! wanted cryptopp; then
  :
elif [ -f "$cryptopp_prefix/.built" ]; then
  echo "== Crypto++ $cryptopp_version for Windows: already built in $cryptopp_prefix"
else
  step "Crypto++ $cryptopp_version: source"
  cp_src="$(fetch libcrypto++ "$cryptopp_version")"
  step_done
  step "Crypto++ $cryptopp_version: static library for Windows x86_64"
  make -C "$cp_src" clean >/dev/null 2>&1 || true
  make -C "$cp_src" -j"$jobs" static CXX=x86_64-w64-mingw32-g++-posix \
    AR=x86_64-w64-mingw32-ar RANLIB=x86_64-w64-mingw32-ranlib \
    CXXFLAGS="-DNDEBUG -O2 -pipe" >"$cryptopp_prefix.build.log" 2>&1 \
    || { tail -40 "$cryptopp_prefix.build.log"; exit 1; }
  make -C "$cp_src" install-lib PREFIX="$cryptopp_prefix" >>"$cryptopp_prefix.build.log" 2>&1 \
    || { tail -40 "$cryptopp_prefix.build.log"; exit 1; }
  # As Debian lays it out: the headers under cryptopp/ too, and a pkg-config file, which names
  # the system library that the random-number code calls on Windows.
  ln -sfn crypto++ "$cryptopp_prefix/include/cryptopp"
  mkdir -p "$cryptopp_prefix/lib/pkgconfig"
  cat >"$cryptopp_prefix/lib/pkgconfig/libcrypto++.pc" <<PC
prefix=$cryptopp_prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: Crypto++
Description: Crypto++ cryptographic library (static, Windows x86_64)
Version: $cryptopp_version
Cflags: -I\${includedir}
Libs: -L\${libdir} -lcrypto++ -lbcrypt
PC
  echo "   $(du -sh "$cryptopp_prefix" | cut -f1) in $cryptopp_prefix"
  touch "$cryptopp_prefix/.built"
  step_done
fi
echo "Windows dependencies ready in $prefix ($(du -sh "$prefix" --exclude=src --exclude='build-*' | cut -f1) installed; $(( $(date +%s) - started_all )) s)"
