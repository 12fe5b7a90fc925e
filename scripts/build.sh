#!/usr/bin/env bash
# Installs what is missing, then configures and builds: everything (the demo, its data, the
# tests and the benchmarks), or only the targets named with -t. With --demo, only what the
# demo and its data need is installed, and a build folder configured afresh leaves the tests
# and the benchmarks out (scripts/play.sh); without it, the tests are always in. Each build
# folder holds its program with its data/ and glsl/; the default one, build/, is linked as
# ./velkaro.
# Usage: scripts/build.sh [--demo] [-t TARGET]... [build dir] [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
demo_only=""
[ "${1:-}" != --demo ] || { demo_only=1; shift; }
targets=()
while [ "${1:-}" = -t ]; do
  targets+=(--target "$2")
  shift 2
done
build=${1:-build}
shift || true
if [ -n "$demo_only" ]; then
  "$PWD/scripts/install-deps.sh"
  # A build folder configured before keeps its tests, whose packages are there.
  [ -f "$build/CMakeCache.txt" ] || set -- -DVELKARO_BUILD_TESTS=OFF "$@"
else
  "$PWD/scripts/install-deps.sh" --tests
  set -- -DVELKARO_BUILD_TESTS=ON "$@"
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
# ./velkaro at the project root runs the default build's program: a link, through which the
# program still finds the data/ and glsl/ beside itself in build/.
if [ "$build" = build ]; then ln -sfn build/velkaro velkaro; fi
