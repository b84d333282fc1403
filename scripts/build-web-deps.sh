#!/usr/bin/env bash
# Builds the libraries the WebAssembly build needs with Emscripten and installs
# them into one prefix (default build-web/deps): zlib, libjpeg-turbo and
# libdeflate from Debian's own source packages (apt-get source), the versions
# the Linux build uses where those are installed, and the host's nlohmann-json
# headers. Emscripten's own ports need
# the network, so none is used. Each part leaves a stamp holding the flags it
# was built with; a second run skips what is built with the same flags and
# rebuilds what is not.
#
#   build-web-deps.sh [PREFIX]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
prefix=$(realpath -m "${1:-$root/build-web/deps}")
jobs=${JOBS:-4}
work=$prefix/.work
stamps=$prefix/.stamps
mkdir -p "$work" "$stamps" "$prefix/include" "$prefix/lib/pkgconfig"

# Optimised for speed. Wasm SIMD (-msimd128) made no measurable difference
# to a load, so the page does not ask the browser for it.
web_cflags=${WEB_DEPS_CFLAGS:--O3}

target_ar=emar
log() { echo "build-web-deps: $*" >&2; }
. "$root/scripts/debian-sources.sh"

# The shared helpers compile with their own -O2; the flags given after it win.
# shellcheck disable=SC2086 # the flags are meant to be split
web_cc() { emcc "$@" $web_cflags; }
target_cc=web_cc

# A stamp counts only for the flags it was built with.
built() { [ -f "$stamps/$1" ] && [ "$(cat "$stamps/$1")" = "$web_cflags" ]; }
mark_built() { printf '%s\n' "$web_cflags" >"$stamps/$1"; }

# Emscripten's optimizer runs on node and needs Debian's acorn.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# zlib's library is the C files at the top of its tree; the gz* file
# functions are left out (nothing here reads gzip files).
build_zlib() {
  built zlib && return
  log "zlib"
  local src f files=()
  apt_source_index
  src=$(fetch_source zlib zlib1g-dev)
  for f in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
    files+=("$src/$f.c")
  done
  archive z "$src" "${files[@]}"
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
  mark_built zlib
}

# No hand-written SIMD (libjpeg-turbo has none for wasm); the C paths give the
# same pixels for the accurate DCT the decoders use. CMake's type-size probe reads
# the wrong bytes of a wasm object, so wasm32's sizes are given.
build_libjpeg_turbo() {
  built libjpeg-turbo && return
  log "libjpeg-turbo"
  local src out=$work/build/libjpeg-turbo
  apt_source_index
  src=$(fetch_source libjpeg-turbo libjpeg62-turbo-dev)
  rm -rf "$out"
  emcmake cmake -S "$src" -B "$out" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$web_cflags -DNDEBUG" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DHAVE_SIZE_T=TRUE -DSIZE_T=4 \
    -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4 >"$work/libjpeg-turbo.configure.log"
  cmake --build "$out" -j "$jobs" --target jpeg-static >"$work/libjpeg-turbo.build.log"
  cp "$out/libjpeg.a" "$prefix/lib/"
  cp "$out/jconfig.h" "$src/jpeglib.h" "$src/jmorecfg.h" "$src/jerror.h" "$prefix/include/"
  mark_built libjpeg-turbo
}

# Header-only: the host's headers, copied so the target never sees /usr/include.
copy_nlohmann_json() {
  built nlohmann-json && return
  [ -d /usr/include/nlohmann ] || { log "nlohmann-json3-dev is not installed"; exit 1; }
  log "nlohmann-json (host headers)"
  cp -a /usr/include/nlohmann "$prefix/include/"
  mark_built nlohmann-json
}

start=$(date +%s)
build_zlib
build_libjpeg_turbo
build_libdeflate
copy_nlohmann_json
log "ready in $prefix ($(($(date +%s) - start)) s)"
