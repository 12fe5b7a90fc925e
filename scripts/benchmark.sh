#!/usr/bin/env bash
# Builds and runs the frame benchmark: every scene of the demo at 1280x720, drawn headless
# and captured into a discarding sink. Prints one table (see bench/demo_frames.cpp).
# The whole demo is drawn, so this takes a while. Usage: scripts/benchmark.sh [--stride N]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh -t bench_demo_frames -t data build >/dev/null
echo "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores" >&2
build/bench/bench_demo_frames "$@" | sed -n '/^$/,$p'
