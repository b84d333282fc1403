#!/bin/sh
# cmake --install of the python component into a scratch root, then the
# installed package imported from there (not from the build tree) and used.
# Usage: check_install.sh BUILD_FOLDER PYTHON
set -eu
build=$1
python=$2
root=$(mktemp -d "${TMPDIR:-/tmp}/tyx-install.XXXXXX")
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --component python >/dev/null
package=$(find "$root" -path '*/tyx/__init__.py')
[ -n "$package" ] || { echo "no tyx package installed under $root" >&2; exit 1; }
site=$(dirname "$(dirname "$package")")
for file in __init__.pyi py.typed _types.py; do
  [ -f "$site/tyx/$file" ] || { echo "tyx/$file was not installed" >&2; exit 1; }
done
cd "$root"
PYTHONPATH=$site "$python" -c '
import sys, tyx
assert tyx.__file__.startswith(sys.argv[1]), tyx.__file__
with tyx.open(sys.argv[2]) as sprite:
    assert sprite.frame(1, 1).shape == (64, 48, 4)
' "$site" "$build/samples/sample.tyx"
