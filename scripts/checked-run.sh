#!/usr/bin/env bash
# Builds a checked variant of the demo in its own build directory (the program and the data
# it generates stay there) and plays the whole demo with it headless, capturing at a small
# 16:9 size so that every frame is drawn. The log (standard output and error) goes to LOG.
# Usage: scripts/checked-run.sh BUILD_DIR LOG [cmake arguments...]
# Environment: SIZE (default 320x180), DEMO_ARGS (extra demo arguments, e.g. a start scene),
# VIDEO (keep the capture there; by default it is thrown away).
# Exits with the demo's status.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "$1")
log=$(realpath -m "$2")
[ -z "${VIDEO:-}" ] || VIDEO=$(realpath -m "$VIDEO")
shift 2
size=${SIZE:-320x180}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKARO_BUILD_TESTS=OFF "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" --target velkaro >/dev/null

# The program reads the data/ and glsl/ beside it in its build folder.
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
cd "$run"
start=$(date +%s)
set +e
# shellcheck disable=SC2086
"$build/velkaro" ${DEMO_ARGS:-} -headless -size "$size" -capture "${VIDEO:-$run/run.mkv}" \
  > "$log" 2>&1 < /dev/null
status=$?
set -e
echo "checked-run: status $status after $(( $(date +%s) - start )) s, log in $log" >&2
exit $status
