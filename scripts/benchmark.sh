#!/usr/bin/env bash
# Builds and runs the frame benchmark: every scene of the demo at 1280x720, captured into a
# discarding sink, under a virtual display. Prints one table (see bench/demo_frames.cpp).
# The whole demo is drawn, so this takes a while. Usage: scripts/benchmark.sh [--stride N]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh build >/dev/null
echo "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores" >&2
xvfb-run -a -s "-screen 0 1280x720x24 -noreset" build/bench/bench_demo_frames "$@" | sed -n '/^$/,$p'
