#!/usr/bin/env bash
# Checks that every source is formatted (scripts/format.sh --check), builds everything, runs
# every test with a null sound sink, then a part of the suite from a second build folder,
# then makes the packages twice, in build/ and in a build folder elsewhere, and compares
# their bytes (scripts/check-reproducible.sh), then the sanitizer build's tests
# (scripts/sanitize-tests.sh), then gives each fuzz target (built with clang in build-fuzz)
# a short run over its corpus. Most tests draw headless; the few that test a window or the
# launcher start a virtual display of their own (Xvfb).
# Last, the source tree must hold nothing new: builds and tests write only into their build
# folders and temporary ones.
# Arguments go to every CTest run (e.g. -L unit, which the fuzz build has no tests for).
set -euo pipefail
cd "$(dirname "$0")/.."

# The source tree's files that git does not hold as committed, ignored ones included: the
# build folders and the ./velkaro link that scripts/build.sh makes aside.
tree_changes() {
  git status --porcelain --ignored --untracked-files=all -- . ':(exclude)build*' ':(exclude)velkaro'
}
before=$(tree_changes)

scripts/format.sh --check
scripts/build.sh build
CC=clang CXX=clang++ scripts/build.sh build-fuzz -DVELKARO_FUZZ=ON -DVELKARO_DATA_DIR="$PWD/build/data"
export HOME_FOR_TESTS
HOME_FOR_TESTS=$(scripts/sound-sink.sh)
trap 'rm -rf "$HOME_FOR_TESTS"' EXIT
# Without the display this was started from, so that no test leans on one by accident.
tests() { HOME="$HOME_FOR_TESTS" env -u DISPLAY ctest --output-on-failure -j2 "$@"; }
tests --test-dir build "$@"

# The tests that read the build's data and shaders and run the project's scripts around the
# program, from a second build folder of another build type, twice in a row: they depend on
# their own build folder alone, and leave it as they found it. (A part of the suite: the
# whole of it twice more would take CI as long again.)
second=build-second
scripts/build.sh -t velkaro -t unit_tests -t expand_shader "$second" -DCMAKE_BUILD_TYPE=Release
for _ in 1 2; do
  tests --test-dir "$second" -R '^((AssetImages|BridgeMesh|CloudFields|CreditFont|Soundtrack|DataFolder)[A-Za-z]*\.|glsl_|data_|e2e_(bad_inputs|signals)$)' "$@"
done

# The packages are reproducible: made from build/ and again from a new build folder
# elsewhere, they are the same bytes. The second build generates its data itself rather than
# reading build/'s, so that the generators are compared too.
scripts/package.sh build > /dev/null
scripts/check-reproducible.sh

scripts/sanitize-tests.sh "$@"
# One target at a time: each fuzzes on one core, and the suite above needed both.
ctest --test-dir build-fuzz --output-on-failure "$@"

after=$(tree_changes)
if [ "$after" != "$before" ]; then
  echo "test.sh: the build or the tests wrote into the source tree:" >&2
  diff <(echo "$before") <(echo "$after") >&2 || true
  exit 1
fi
