#!/usr/bin/env bash
# Plays the whole demo on a debug GL context whose debug output logs and counts every GL
# error; fails on any. The build lives in build-gldebug; the normal build is untouched.
# Usage: scripts/gl-debug-run.sh [LOG]   (SIZE and DEMO_ARGS as for checked-run.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
log=${1:-build-gldebug/run.log}
mkdir -p "$(dirname "$log")"
status=0
scripts/checked-run.sh build-gldebug "$log" -DVELKARO_GL_DEBUG=ON || status=$?
grep -E "GL debug output|glError" "$log" >&2 || true
[ "$status" -eq 0 ] || { tail -20 "$log" >&2; echo "gl-debug-run: FAIL, exit status $status" >&2; exit 1; }
grep -q "GL debug output on" "$log" || { echo "gl-debug-run: FAIL, debug output was not on" >&2; exit 1; }
grep -q "GL debug output: 0 errors" "$log" || { echo "gl-debug-run: FAIL, GL errors reported" >&2; exit 1; }
# Entry-point loading on a core context may leave one error behind ("Post init"); any
# other polled error counts.
if grep "glError" "$log" | grep -vq "Post init glError"; then
  echo "gl-debug-run: FAIL, glError reported" >&2; exit 1
fi
echo "gl-debug-run: ok, no GL errors"
