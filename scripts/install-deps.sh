#!/usr/bin/env bash
# Installs every Debian package the build, tests, benchmarks and fuzzers need.
# Does nothing when all of them are present; otherwise one apt-get update, then
# one apt-get install of whatever is missing.
#
# `install-deps.sh windows` installs only what the Windows cross-build and its
# Wine test run add (`make test-windows`); nobody else pays for them.
# `install-deps.sh web` likewise for the browser build and its tests (`make test-web`).
# `install-deps.sh engines DIR` installs Node, npm and Chromium, and the game
# engines the sheet test loads (pinned versions from npm) into DIR, a folder
# of the build tree; nothing when they are there already.
set -euo pipefail

packages=(
  g++ make cmake ninja-build pkg-config
  zlib1g-dev libdeflate-dev libjpeg62-turbo-dev libturbojpeg0-dev libpng-dev
  libgif-dev libimagequant-dev libwebp-dev libzip-dev nlohmann-json3-dev
  imagemagick webp python3 libjpeg-turbo-progs
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev libx11-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth krita
  python3-dev pybind11-dev python3-numpy python3-pytest python3-pip
)

if [ "${1:-}" = windows ]; then
  # posix thread model: the standard library's std::thread and std::mutex
  # need winpthreads; the win32 model of GCC 12 has neither.
  # dpkg-dev unpacks the source packages the Windows dependencies come from.
  packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev
    cmake ninja-build make dpkg-dev libgtest-dev libcli11-dev
    wine64 nsis zip xvfb xauth imagemagick python3-numpy fontconfig fonts-dejavu-core xdotool
  )
elif [ "${1:-}" = web ]; then
  # Emscripten (offline; its optimizer uses Debian's acorn), Chromium for the
  # page's tests (driven over its DevTools pipe by node), dpkg-dev to unpack
  # the source packages zlib and libjpeg-turbo are built from.
  packages=(
    emscripten node-acorn nodejs chromium dpkg-dev cmake ninja-build make nlohmann-json3-dev
  )
elif [ "${1:-}" = engines ] && [ $# -eq 2 ]; then
  # Node may come from elsewhere with its own npm: then Debian's npm, which
  # would clash with it, is not asked for.
  packages=(chromium)
  command -v npm >/dev/null || packages+=(nodejs npm)
  engine_dir=$2
elif [ $# -gt 0 ]; then
  echo "usage: install-deps.sh [windows | web | engines DIR]" >&2
  exit 2
fi

# The engines' packages, exactly these versions, in DIR/node_modules.
engine_packages=(pixi.js@8.23.0 phaser@3.90.0 puppeteer-core@24.43.1)
install_engines() {
  local dir=$1 wanted have
  wanted=$(printf '%s\n' "${engine_packages[@]}")
  have=$(cat "$dir/installed" 2>/dev/null || true)
  [ "$wanted" = "$have" ] && return 0
  mkdir -p "$dir"
  echo "install-deps: npm install ${engine_packages[*]} into $dir"
  # Node trusts only its own certificates; the system's store is what the
  # machine trusts (a site's own certificate authority among them).
  if [ -z "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f /etc/ssl/certs/ca-certificates.crt ]; then
    export NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt
  fi
  [ -f "$dir/package.json" ] || echo '{"private": true}' > "$dir/package.json"
  npm install --prefix "$dir" --no-audit --no-fund --no-save "${engine_packages[@]}"
  printf '%s\n' "$wanted" > "$dir/installed"
}

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  [ -z "${engine_dir:-}" ] || install_engines "$engine_dir"
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo for: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
[ -z "${engine_dir:-}" ] || install_engines "$engine_dir"
