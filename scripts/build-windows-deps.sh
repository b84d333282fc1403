#!/usr/bin/env bash
# Builds the libraries the Windows cross-build needs and installs them into one
# prefix (default build-windows/deps):
#
#   libjpeg-turbo, libpng,  Debian's own source packages (apt-get source), the
#   libdeflate, giflib,     versions the Linux build uses where those are installed
#   libimagequant, libwebp, (giflib, libimagequant and libwebp for the picture writers
#   libzip                  of export/, libzip for the art readers of import/)
#   GoogleTest + GoogleMock the sources libgtest-dev installs (/usr/src/googletest)
#   CLI11, nlohmann-json    header-only: the host's headers and CMake package files,
#                           copied so the target never sees /usr/include
#
# zlib is libz-mingw-w64-dev's. Each part leaves a stamp; a second run skips
# what is built. The machine's apt configuration is read, never changed: the
# source list is its own URIs as deb-src, in a private apt folder under the prefix.
#
#   build-windows-deps.sh [PREFIX]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
prefix=$(realpath -m "${1:-$root/build-windows/deps}")
toolchain=$root/cmake/mingw-w64-x86_64.cmake
jobs=${JOBS:-6}
work=$prefix/.work
stamps=$prefix/.stamps
mkdir -p "$work" "$stamps"

target_cc=x86_64-w64-mingw32-gcc-posix
target_ar=x86_64-w64-mingw32-ar
log() { echo "build-windows-deps: $*" >&2; }
. "$root/scripts/debian-sources.sh"

# cmake_install NAME SOURCE_DIR [CMAKE ARGS...]
cmake_install() {
  local name=$1 src=$2
  shift 2
  rm -rf "$work/build/$name"
  cmake -S "$src" -B "$work/build/$name" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DTYX_WINDOWS_DEPS="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$work/$name.configure.log"
  cmake --build "$work/build/$name" -j "$jobs" >"$work/$name.build.log"
  cmake --install "$work/build/$name" >"$work/$name.install.log"
}

build_libjpeg_turbo() {
  built libjpeg-turbo && return
  log "libjpeg-turbo"
  local src
  apt_source_index
  src=$(fetch_source libjpeg-turbo libjpeg62-turbo-dev)
  # No SIMD: that would need nasm for the target; the C paths give the same
  # pixels for the accurate DCT the decoders use.
  cmake_install libjpeg-turbo "$src" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
  mark_built libjpeg-turbo
}

build_libpng() {
  built libpng && return
  log "libpng"
  local src
  apt_source_index
  src=$(fetch_source libpng1.6 libpng-dev)
  cmake_install libpng "$src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_EXECUTABLES=ON -DSKIP_INSTALL_PROGRAMS=ON
  mark_built libpng
}

# giflib's library is eight C files.
build_giflib() {
  built giflib && return
  log "giflib"
  local src f files=()
  apt_source_index
  src=$(fetch_source giflib libgif-dev)
  for f in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize; do
    files+=("$src/$f.c")
  done
  archive gif "$src" "${files[@]}"
  cp "$src/gif_lib.h" "$prefix/include/"
  mark_built giflib
}

# Only the static library: the project's install rules assume Unix shared
# libraries. OpenMP stays off so that palettes do not depend on thread timing.
build_libimagequant() {
  built libimagequant && return
  log "libimagequant"
  local src out=$work/build/libimagequant
  apt_source_index
  src=$(fetch_source libimagequant libimagequant-dev)
  rm -rf "$out"
  cmake -S "$src" -B "$out" -G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DTYX_WINDOWS_DEPS="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_DISABLE_FIND_PACKAGE_OpenMP=ON -DLIB_INSTALL_DIR=lib >"$work/libimagequant.configure.log"
  cmake --build "$out" -j "$jobs" --target imagequant_a >"$work/libimagequant.build.log"
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
  cp "$out/libimagequant_a.a" "$prefix/lib/libimagequant.a"
  cp "$src/libimagequant.h" "$prefix/include/"
  cp "$out/imagequant.pc" "$prefix/lib/pkgconfig/"
  mark_built libimagequant
}

build_libwebp() {
  built libwebp && return
  log "libwebp"
  local src
  apt_source_index
  src=$(fetch_source libwebp libwebp-dev)
  cmake_install libwebp "$src" -DBUILD_SHARED_LIBS=OFF -DWEBP_BUILD_ANIM_UTILS=OFF \
    -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF \
    -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF \
    -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_LIBWEBPMUX=ON
  mark_built libwebp
}

# OpenRaster files are zip archives; the art readers open them with libzip.
# Only zlib as its compression, no encryption, no tools.
build_libzip() {
  built libzip && return
  log "libzip"
  local src
  apt_source_index
  src=$(fetch_source libzip libzip-dev)
  cmake_install libzip "$src" -DBUILD_SHARED_LIBS=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF \
    -DENABLE_ZSTD=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
    -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_COMMONCRYPTO=OFF -DBUILD_TOOLS=OFF \
    -DBUILD_REGRESS=OFF -DBUILD_OSSFUZZ=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
  mark_built libzip
}

build_googletest() {
  built googletest && return
  log "googletest"
  [ -f /usr/src/googletest/CMakeLists.txt ] || { log "libgtest-dev is not installed"; exit 1; }
  cmake_install googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON \
    -DBUILD_SHARED_LIBS=OFF
  mark_built googletest
}

# copy_headers PACKAGE INCLUDE_ENTRY CMAKE_PACKAGE_DIR
copy_headers() {
  local package=$1 include=$2 cmake_dir=$3
  built "$package" && return
  if [ ! -e "/usr/include/$include" ]; then
    log "$package: not installed on the host, skipped"
    return
  fi
  log "$package (host headers)"
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -a "/usr/include/$include" "$prefix/include/"
  [ -d "/usr/share/cmake/$cmake_dir" ] && cp -a "/usr/share/cmake/$cmake_dir" "$prefix/share/cmake/"
  mark_built "$package"
}

start=$(date +%s)
build_libjpeg_turbo
build_libpng
build_libdeflate x86
build_giflib
build_libimagequant
build_libwebp
build_libzip
build_googletest
copy_headers cli11 CLI CLI11
copy_headers nlohmann-json nlohmann nlohmann_json
log "ready in $prefix ($(($(date +%s) - start)) s)"
