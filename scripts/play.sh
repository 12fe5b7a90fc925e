#!/usr/bin/env bash
# Builds the demo and its data (nothing else) and plays it. With a display it opens the
# launcher; without one it renders the whole demo headless, music included, to a video file
# and prints where it is. The render is split into VELKARO_SEGMENTS processes (default: see
# below).
# VELKARO_BINARY plays that program, with the data/ beside it, instead of building build/'s;
# VELKARO_OUT names the folder the video goes to (default: out/ of the project).
set -euo pipefail
out=$(realpath -m "${VELKARO_OUT:-$(dirname "$0")/../out}")
cd "$(dirname "$0")/.."
if [ -z "${VELKARO_BINARY:-}" ]; then
  scripts/build.sh --demo -t velkaro build
  export VELKARO_BINARY=$PWD/build/velkaro
fi

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$VELKARO_BINARY" "$@"
fi

mkdir -p "$out"
final=$out/velkaro.mp4
render=""
# Ctrl-C or SIGTERM: the rendering is stopped too (it stops its segments, cleans up and
# keeps the finished segments in $final.segments for the same command to go on with; as a
# background job it ignores SIGINT, so it is told with SIGTERM), then this ends by the same
# signal.
interrupted() {
  trap '' INT TERM
  [ -z "$render" ] || { kill -TERM "$render" 2>/dev/null; wait "$render" || true; }
  trap - "$1"
  kill -"$1" $$
}
trap 'interrupted INT' INT
trap 'interrupted TERM' TERM

# One process per core unless VELKARO_SEGMENTS says otherwise: each one's geometry work
# runs on its own thread while the rasterisers share the cores (figures in BENCHMARKS.md).
echo "No display: rendering the demo to $final (this takes a while; interrupted, the same" \
  "command goes on where it stopped)..." >&2
# In the background and waited for, so that a signal is handled at once. The render adds the
# soundtrack as it joins the segments, and the video appears under its name only complete.
scripts/render-segments.sh ${VELKARO_SEGMENTS:+--segments "$VELKARO_SEGMENTS"} "$final" &
render=$!
wait "$render"
render=""
echo "Rendered the demo to $final"
