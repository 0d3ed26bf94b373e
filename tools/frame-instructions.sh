#!/usr/bin/env bash
# The instruction cost of a frame of steady play: the game bench's SteadyPlay under callgrind,
# which counts only the frames of play past each run's warm-up; their total over the frames the
# bench says it counted. Callgrind's count is exact, so the figure does not move with the load.
# Usage: tools/frame-instructions.sh [path to bench_game]
set -euo pipefail

bench=${1:-build/bench/bench/bench_game}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

if ! valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/callgrind.out" "$bench" \
  --benchmark_filter=SteadyPlay --benchmark_out="$out/steady.json" --benchmark_out_format=json >"$out/log" 2>&1; then
  cat "$out/log" >&2
  echo "frame-instructions: the steady play bench failed under callgrind" >&2
  exit 1
fi
total=$(sed -n 's/^summary: *//p' "$out/callgrind.out")
# The JSON holds the counter exactly; the console rounds it.
frames=$(sed -n 's/.*"counted_frames": *\([-0-9.eE+]*\).*/\1/p' "$out/steady.json" | head -n 1)
if [[ -z "$total" || -z "$frames" ]]; then
  echo "frame-instructions: no instruction total or counted_frames in the run's output" >&2
  exit 1
fi
awk -v total="$total" -v frames="$frames" 'BEGIN {
  if (frames <= 0) { print "frame-instructions: no frame was counted" > "/dev/stderr"; exit 1 }
  printf "instructions per frame of steady play: %d\n", total / frames + 0.5
}'
