#!/bin/sh
# Runs a test program with its own temporary, config and data folders, and
# with no locale set, as on a fresh machine whatever the caller's shell.
set -eu
root=$(mktemp -d "${TMPDIR:-/tmp}/tyx-test.XXXXXX")
# A detached child the program started (the desktop database refresh) may
# still be writing in the data folder for a moment after the program ends.
cleanup() {
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        rm -rf "$root" 2>/dev/null && return 0
        sleep 0.5
    done
    rm -rf "$root"
}
trap cleanup EXIT
mkdir -p "$root/tmp" "$root/config" "$root/data"
export TMPDIR="$root/tmp" XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data"
unset LANG LANGUAGE LC_ALL LC_CTYPE
"$@"
