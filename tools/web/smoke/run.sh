#!/usr/bin/env bash
# Builds the smoke program against the cache install-web-deps.sh fills, then runs it under node
# (the library checks) and in headless Chromium (those plus WebGL 2, audio and touch).
#   tools/web/smoke/run.sh [BUILD_DIR]      # default build/web-smoke in the clone
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${1:-$here/../../../build/web-smoke}
export NODE_PATH=/usr/share/nodejs # acorn, for emcc's JavaScript optimiser

mkdir -p "$build"
emcmake cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" -j "${JOBS:-$(nproc)}"
# Node 18 and later have a fetch of their own, which Emscripten's loader then takes for the
# browser's and fails to read the .wasm beside the script.
node --no-experimental-fetch "$build/smoke.js"
node "$here/smoke.mjs" "$build"
