#!/usr/bin/env bash
# Installs what is missing, then configures and builds: everything (the demo, its data, the
# tests and the benchmarks), or only the targets named with -t. Each build folder holds its
# program with its data/ and glsl/; the default one, build/, is linked as ./velkaro.
# Usage: scripts/build.sh [-t TARGET]... [build dir] [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
targets=()
while [ "${1:-}" = -t ]; do
  targets+=(--target "$2")
  shift 2
done
"$PWD/scripts/install-deps.sh"
build=${1:-build}
shift || true
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
# ./velkaro at the project root runs the default build's program: a link, through which the
# program still finds the data/ and glsl/ beside itself in build/.
if [ "$build" = build ]; then ln -sfn build/velkaro velkaro; fi
