#!/usr/bin/env bash
# Checks that every source is formatted (scripts/format.sh --check), builds everything, runs
# every test with a null sound sink, then the sanitizer build's tests
# (scripts/sanitize-tests.sh), then gives each fuzz target (built with clang in build-fuzz) a
# short run over its corpus. Most tests draw headless; the few that test a window or the
# launcher start a virtual display of their own (Xvfb).
# Arguments go to every CTest run (e.g. -L unit, which the fuzz build has no tests for).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/format.sh --check
scripts/build.sh build
CC=clang CXX=clang++ scripts/build.sh build-fuzz -DVELKARO_FUZZ=ON
export HOME_FOR_TESTS
HOME_FOR_TESTS=$(scripts/sound-sink.sh)
trap 'rm -rf "$HOME_FOR_TESTS"' EXIT
# Without the display this was started from, so that no test leans on one by accident.
HOME="$HOME_FOR_TESTS" env -u DISPLAY ctest --test-dir build --output-on-failure -j2 "$@"
scripts/sanitize-tests.sh "$@"
# One target at a time: each fuzzes on one core, and the suite above needed both.
ctest --test-dir build-fuzz --output-on-failure "$@"
