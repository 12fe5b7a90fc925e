#!/usr/bin/env bash
# Installs what is missing, then configures and builds the demo, its data and its tests.
# Usage: scripts/build.sh [build dir] [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
"$PWD/scripts/install-deps.sh"
build=${1:-build}
shift || true
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
