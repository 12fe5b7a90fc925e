#!/usr/bin/env bash
# Checks that every source is formatted (scripts/format.sh --check), builds everything,
# runs every test under a virtual display and a null sound sink, then the sanitizer build's
# tests (scripts/sanitize-tests.sh), then gives each fuzz target (built with clang in
# build-fuzz) a short run over its corpus.
# Arguments go to every CTest run (e.g. -L unit, which the fuzz build has no tests for).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/format.sh --check
scripts/build.sh build
CC=clang CXX=clang++ scripts/build.sh build-fuzz -DVELKARO_FUZZ=ON
export HOME_FOR_TESTS
HOME_FOR_TESTS=$(scripts/sound-sink.sh)
trap 'rm -rf "$HOME_FOR_TESTS"' EXIT
# The GL and end-to-end tests need an X display; Mesa's llvmpipe gives a core-profile context.
# -noreset: by default the server resets when its last client leaves, refusing connections
# for a moment, so a demo started right after another one ended could not open the display.
HOME="$HOME_FOR_TESTS" xvfb-run -a -s "-screen 0 1280x720x24 -noreset" \
  ctest --test-dir build --output-on-failure -j2 "$@"
scripts/sanitize-tests.sh "$@"
# One target at a time: each fuzzes on one core, and the suite above needed both.
ctest --test-dir build-fuzz --output-on-failure "$@"
