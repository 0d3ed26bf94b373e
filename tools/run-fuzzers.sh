#!/usr/bin/env bash
# Runs every libFuzzer target of a build for a bounded time, each from a scratch copy of its seeds,
# so a run never writes into the source tree. A crash, leak, timeout or allocation past the limit
# fails the run, and the input that caused it is printed, so a CI log alone can reproduce it.
#   usage: tools/run-fuzzers.sh <folder of fuzz_* programs> <folder of seed folders> [seconds each]
# Each program's seeds are <folder of seed folders>/<program name>/.
set -euo pipefail

bin=$1
seeds=$2
seconds=${3:-20}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/curveway-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

status=0
ran=0
for fuzzer in "$bin"/fuzz_*; do
  [[ -f "$fuzzer" && -x "$fuzzer" ]] || continue
  name=$(basename "$fuzzer")
  work=$scratch/$name
  mkdir -p "$work/corpus" "$work/found"
  if [[ -d "$seeds/$name" ]]; then
    cp -R "$seeds/$name/." "$work/corpus/"
  else
    echo "run-fuzzers: $name has no seeds in $seeds/$name; it starts from nothing" >&2
  fi
  echo "== $name ($(find "$work/corpus" -type f | wc -l) seeds, ${seconds} s)"
  ran=$((ran + 1))
  # -timeout: seconds one input may take; -malloc_limit_mb: the largest single allocation;
  # -rss_limit_mb: the whole process.
  if "$fuzzer" -max_total_time="$seconds" -timeout=10 -malloc_limit_mb=512 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$work/found/" "$work/corpus" >"$work/log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$work/log" || true
    continue
  fi
  status=1
  echo "!! $name failed; the end of its log:"
  tail -n 60 "$work/log"
  for input in "$work/found"/*; do
    [[ -f "$input" ]] || continue
    echo "!! $name: the failing input $(basename "$input"), $(wc -c <"$input") bytes:"
    od -A d -c "$input" | head -n 40
    echo "!! the same input in base64 (base64 -d > input; $fuzzer input):"
    base64 "$input" | head -n 100
  done
done
if [[ $ran -eq 0 ]]; then
  echo "run-fuzzers: no fuzz_* programs in $bin" >&2
  exit 1
fi
exit $status
