#!/usr/bin/env bash
# Installs every Debian package the build, tests, benchmarks and fuzzers need.
# Does nothing when all of them are present; otherwise one apt-get update, then
# one apt-get install of whatever is missing.
#
# `install-deps.sh windows` installs only what the Windows cross-build and its
# Wine test run add (`make test-windows`); nobody else pays for them.
set -euo pipefail

packages=(
  g++ make cmake ninja-build pkg-config
  zlib1g-dev libdeflate-dev libjpeg62-turbo-dev libturbojpeg0-dev libpng-dev
  libgif-dev libimagequant-dev libwebp-dev libzip-dev nlohmann-json3-dev
  imagemagick webp python3 libjpeg-turbo-progs
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev libx11-dev
  clang libclang-rt-14-dev
  xvfb xauth
  python3-dev pybind11-dev python3-numpy python3-pytest python3-pip
)

if [ "${1:-}" = windows ]; then
  # posix thread model: the standard library's std::thread and std::mutex
  # need winpthreads; the win32 model of GCC 12 has neither.
  # dpkg-dev unpacks the source packages the Windows dependencies come from.
  packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev
    cmake ninja-build make dpkg-dev libgtest-dev libcli11-dev
    wine64
  )
elif [ $# -gt 0 ]; then
  echo "usage: install-deps.sh [windows]" >&2
  exit 2
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo for: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
