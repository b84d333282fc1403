#!/usr/bin/env bash
# Stages the Windows build's install (cmake --install) and packs it twice:
# an NSIS installer and a portable zip of the same files.
#
#   make-windows-installer.sh BUILD_DIR   # -> BUILD_DIR/tyx-<version>-setup.exe, -portable.zip
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: make-windows-installer.sh BUILD_DIR" >&2; exit 2; }

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "$1")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "make-windows-installer: $build is not a configured build" >&2; exit 1; }

stage=$build/stage
rm -rf "$stage"
cmake --install "$build" --prefix "$stage" --strip >/dev/null

setup=$build/tyx-$version-setup.exe
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$setup" \
  "$root/packaging/windows/tyx.nsi"

portable=$build/tyx-$version-portable.zip
rm -f "$portable"
(cd "$stage" && zip -q -r -X "$portable" .)
echo "$setup"
echo "$portable"
