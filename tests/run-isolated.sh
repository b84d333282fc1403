#!/bin/sh
# Runs a test program with its own temporary, config and data folders.
set -eu
root=$(mktemp -d "${TMPDIR:-/tmp}/tyx-test.XXXXXX")
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/tmp" "$root/config" "$root/data"
export TMPDIR="$root/tmp" XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data"
"$@"
