#!/usr/bin/env bash
# Runs a command with a display: the one already set, else a private Xvfb server. Decided when the
# command runs, so a display server installed moments before (by `make deps`) is found.
set -euo pipefail

if [[ -n "${DISPLAY:-}" ]]; then
  exec "$@"
fi
if command -v xvfb-run >/dev/null 2>&1; then
  # -noreset: by default the server resets whenever its last client leaves, and a window opened
  # during that reset finds no display (a test that reopens its window, with no other test
  # connected at that moment, then fails now and then).
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"
fi
echo "with-display: no DISPLAY and no xvfb-run; drawing tests will fail (tools/install-deps.sh installs xvfb)" >&2
exec "$@"
