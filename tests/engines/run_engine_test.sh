#!/usr/bin/env bash
# The sample sprite's sheet played by Pixi and Phaser in headless Chromium,
# frame 2 of view 0 held against tyxtool render; then a trimmed, padded and
# extruded sheet over transparency, against the same frame of a plain one.
# Skips (77) only where Chromium is absent.
# Usage: run_engine_test.sh TYXTOOL SPRITE MODULES
set -euo pipefail
tyxtool=$1 sprite=$2 modules=$3
here=$(cd "$(dirname "$0")" && pwd)

if [ ! -x /usr/bin/chromium ]; then
  echo "skipped: /usr/bin/chromium is not installed (scripts/install-deps.sh engines installs it)"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=$(basename "$sprite" .tyx)
"$tyxtool" export "$sprite" --sheet "$work/sheet.png" --json "$work/sheet.json" --fps 12 >/dev/null
"$tyxtool" render "$sprite" --view 0 --cycle 2 -o "$work/expected.png" >/dev/null
HOME=$work timeout 180 node "$here/engine_test.mjs" "$modules" "$work" "${name}_v0" 2 sheet expected.png

"$tyxtool" export "$sprite" --sheet "$work/whole.png" --json "$work/whole.json" --fps 12 \
  --background none >/dev/null
"$tyxtool" export "$sprite" --sheet "$work/trimmed.png" --json "$work/trimmed.json" --fps 12 \
  --background none --trim --padding 2 --extrude 1 --pot >/dev/null
HOME=$work timeout 180 node "$here/engine_test.mjs" "$modules" "$work" "${name}_v0" 2 trimmed whole.json
