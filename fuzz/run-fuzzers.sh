#!/bin/sh
# run-fuzzers.sh BUILD_DIR: writes starting corpora, then runs every fuzz
# target for FUZZ_SECONDS (default 60) over its corpus. Fails when any target
# reports a crash, a leak, a sanitizer finding, a broken invariant or a
# timeout; the input is kept under BUILD_DIR/fuzz-artifacts/.
set -eu

build=$1
seconds=${FUZZ_SECONDS:-60}
fuzz=$build/fuzz
corpus=$build/corpus
artifacts=$build/fuzz-artifacts
logs=$build/fuzz-logs

# target:largest input in bytes
targets="read_bmp:4096 load_jpeg565:16384 unpack_tyx:16384 zlib_decompress:16384 compose:8192
  read_png:8192 read_gif:8192 read_webp:8192 read_ora:16384 read_aseprite:8192"

"$fuzz/tyx_fuzz_seeds" "$corpus"
mkdir -p "$artifacts" "$logs"

# The targets make their own folders under TMPDIR; all go when the run ends.
work=$(mktemp -d "${TMPDIR:-/tmp}/tyx-fuzz-run.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
export TMPDIR="$work"
# Allocations above 1 GiB fail (return null) as on a machine without the
# memory, so the readers' failure paths run; a throwing allocation that
# fails is reported, as it would end the program.
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1:max_allocation_size_mb=1024"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failed=""
for entry in $targets; do
  name=${entry%%:*}
  maxlen=${entry#*:}
  log=$logs/$name.log
  printf '%-16s %ss ... ' "$name" "$seconds"
  if "$fuzz/fuzz_$name" -max_total_time="$seconds" -max_len="$maxlen" -timeout=30 \
       -rss_limit_mb=2560 -malloc_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$artifacts/$name-" "$corpus/$name" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "clean, $runs inputs"
  else
    echo "FAILED (log: $log)"
    grep -E 'ERROR|tyx-fuzz|SUMMARY|Test unit written|^==' "$log" | head -20
    failed="$failed $name"
  fi
done

if [ -n "$failed" ]; then
  echo "fuzz: failures in:$failed; inputs in $artifacts" >&2
  exit 1
fi
