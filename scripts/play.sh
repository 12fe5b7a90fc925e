#!/usr/bin/env bash
# Builds the demo and plays it. With a display it opens the launcher; without one it
# renders the whole demo, music included, to a video file and prints where it is.
# Headless, the render is split into VELKARO_SEGMENTS processes (default: see below).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh build

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec ./velkaro "$@"
fi

mkdir -p out
video=out/velkaro-silent.mp4
final=out/velkaro.mp4
# One process per core: each one's geometry work runs on its own thread while the
# rasterisers share the cores (figures in BENCHMARKS.md).
segments=${VELKARO_SEGMENTS:-$(nproc)}
echo "No display: rendering the demo to $final in $segments segments (this takes a while)..." >&2
scripts/render-segments.sh "$video" "$segments"
# The capture clock starts at 0 together with the music, so the soundtrack lines up as is.
ffmpeg -loglevel error -y -i "$video" -i data/dither3.ogg -map 0:v -map 1:a \
  -c:v copy -c:a aac -b:a 192k -shortest "$final"
rm -f "$video"
echo "Rendered the demo to $PWD/$final"
