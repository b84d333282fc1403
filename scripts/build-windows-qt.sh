#!/usr/bin/env bash
# Cross-builds Qt 6 for 64-bit Windows from Debian's own qt6-base source
# package (the host's version), with the mingw-w64 posix toolchain: Core, Gui,
# Widgets, PrintSupport, Network, Test and the windows and offscreen platform
# plugins. The host's Qt of the same version supplies moc, rcc and uic.
#
# The result lives in a cache outside the source tree, keyed by the Qt
# version and this script's own hash, so every checkout on the machine (and
# every CI run) shares one build. Prints the install prefix on stdout; a
# second run with the same key only prints it.
#
#   build-windows-qt.sh            # prefix under ${XDG_CACHE_HOME:-~/.cache}/tyx
#   TYX_CACHE=DIR build-windows-qt.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cache=${TYX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tyx}

log() { echo "build-windows-qt: $*" >&2; }

host_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev 2>/dev/null || true)
[ -n "$host_version" ] || { log "qt6-base-dev is not installed on the host"; exit 1; }
script_hash=$(sha256sum "$0" | cut -c1-12)
key=windows-qt-${host_version//[^A-Za-z0-9.+-]/_}-$script_hash
prefix=$cache/$key/install
work=$cache/$key/work
stamp=$cache/$key/.built

if [ -f "$stamp" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$work"
# Only one build per key at a time: a second run waits for the first.
exec 9>"$cache/$key/.lock"
flock 9
if [ -f "$stamp" ]; then
  echo "$prefix"
  exit 0
fi

stamps=$cache/$key/.stamps
mkdir -p "$stamps"
target_cc=x86_64-w64-mingw32-gcc-posix
target_ar=x86_64-w64-mingw32-ar
# shellcheck source=debian-sources.sh
. "$root/scripts/debian-sources.sh"

start=$(date +%s)
apt_source_index
src=$(fetch_source qt6-base qt6-base-dev)
build=$work/build
rm -rf "$build" "$prefix"

log "configuring Qt $host_version for Windows ($work/qt.configure.log)"
# The +dfsg tarball has no wintab.h, hence no tablet events. OpenGL stays on
# (loaded at run time): turning it off breaks the windows platform plugin of
# this version. Everything third-party comes from Qt's own bundled copies.
cmake -S "$src" -B "$build" -G Ninja -Wno-dev \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-qt.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DBUILD_WITH_PCH=OFF \
  -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_openssl=OFF -DFEATURE_tabletevent=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF \
  -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF \
  >"$work/qt.configure.log" 2>&1 || { log "configure failed: $work/qt.configure.log"; exit 1; }

log "building with $jobs jobs ($work/qt.build.log)"
cmake --build "$build" -j "$jobs" >"$work/qt.build.log" 2>&1 ||
  { log "build failed: $work/qt.build.log"; exit 1; }
cmake --install "$build" >"$work/qt.install.log" 2>&1 ||
  { log "install failed: $work/qt.install.log"; exit 1; }

rm -rf "$build" "$work/src"
touch "$stamp"
log "ready in $prefix ($(($(date +%s) - start)) s)"
echo "$prefix"
