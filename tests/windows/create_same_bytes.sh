#!/bin/sh
# The Create dialog of the Windows build, under Wine, packs the members the
# Linux tyxtool extracted from the sample to the same bytes as the Linux
# tyxtool packs them:
#
#   create_same_bytes.sh HOST_TYXTOOL SAMPLE_TYX EMULATOR... APP_CREATE_TESTS_EXE
set -eu
host=$1 sample=$2
shift 2
work=$(mktemp -d "${TMPDIR:-/tmp}/create-bytes.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$host" extract "$sample" -d "$work/members" >/dev/null
"$host" pack "$work/members/sample_00.JPG" --views 8 --cycles 4 --scale outdoors \
  --x-offset 24 --y-offset 58 -o "$work/linux.tyx" >/dev/null

windows_path() { printf 'Z:%s' "$(realpath "$1" | tr / '\134')"; }
TYX_CREATE_MEMBERS=$(windows_path "$work/members/sample_00.JPG")
TYX_CREATE_REFERENCE=$(windows_path "$work/linux.tyx")
export TYX_CREATE_MEMBERS TYX_CREATE_REFERENCE
# The filter's test must run, not skip: its name is checked in the output.
"$@" --gtest_filter='*CreatePacksTheMembersToTheReferenceBytes' >"$work/out.txt" 2>&1 ||
  { cat "$work/out.txt"; exit 1; }
cat "$work/out.txt"
grep -q '^\[       OK \] CreateDialogTest.CreatePacksTheMembersToTheReferenceBytes' "$work/out.txt"
