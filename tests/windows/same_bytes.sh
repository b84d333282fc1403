#!/bin/sh
# tyxtool.exe under Wine packs, renders and exports the bundled sample to the
# same bytes as the Linux build's tyxtool:
#
#   same_bytes.sh HOST_TYXTOOL WINE_RUN WINE_PREFIX TYXTOOL_EXE SAMPLE_TYX
set -eu
host=$1 wine_run=$2 prefix=$3 exe=$4 sample=$5
work=$(mktemp -d "${TMPDIR:-/tmp}/same-bytes.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

linux() { "$host" "$@" >/dev/null; }
windows() { "$wine_run" "$prefix" "$exe" "$@" >/dev/null; }
same() {
  cmp "linux/$1" "windows/$1" || { echo "same_bytes: $1 differs" >&2; exit 1; }
  echo "same_bytes: $1 ($(wc -c <"linux/$1") bytes) is the same"
}

mkdir linux windows
linux extract "$sample" -d members
pack="members/sample_00.JPG --views 8 --cycles 4 --scale outdoors --x-offset 24 --y-offset 58"
# shellcheck disable=SC2086 # the options are meant to be split
linux pack $pack -o linux/sample.tyx
# shellcheck disable=SC2086
windows pack $pack -o windows/sample.tyx
same sample.tyx

for side in linux windows; do
  for picture in frame.png frame.bmp; do
    $side render linux/sample.tyx -o "$side/$picture" --view 5 --cycle 2 \
      --color 1=#3060C0 --color 6=#C03010
  done
  $side render linux/sample.tyx -o "$side/grid.png" --view 0 --cycle 3 --size 200x150
done
same frame.png
same frame.bmp
same grid.png

# An animated GIF of one view, and the sheet of every view with its frame data
# (the JSON names the sheet as given, so both sides are given the same name).
for side in linux windows; do
  (cd "$side" && $side export ../linux/sample.tyx --view 3 --zoom 2 --gif walk.gif \
    --color 2=#20A040)
  (cd "$side" && $side export ../linux/sample.tyx --sheet sheet.png --json sheet.json)
done
same walk.gif
same sheet.png
same sheet.json
