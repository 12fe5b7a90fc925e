#!/usr/bin/env bash
# The unit and GL tests built with AddressSanitizer and UndefinedBehaviorSanitizer, and a
# few seconds of each scene played by the sanitized demo (tests/sanitize/). The build lives
# in build-sanitize and reads the data the normal build generated in build/data (run
# scripts/build.sh first).
# Any sanitizer report fails its test: the build stops at the first one. Leaks are checked
# everywhere, with no suppression file (tests/CMakeLists.txt; what other libraries hide from
# the check in the demo: tests/sanitize/leak_check_exceptions.c). scripts/test.sh runs this
# after the normal suite; arguments go to CTest (e.g. -L unit).
set -euo pipefail
cd "$(dirname "$0")/.."
data=$PWD/build/data
[ -f "$data/dither3.ogg" ] || { echo "sanitize-tests: no $data, run scripts/build.sh first" >&2; exit 1; }
build=build-sanitize
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKARO_SANITIZE=ON \
  -DVELKARO_GENERATE_DATA=OFF -DVELKARO_DATA_DIR="$data" >/dev/null
cmake --build "$build" -j"$(nproc)" --target unit_tests gl_tests velkaro
# None of these needs a display: the GL tests and the demo draw headless.
env -u DISPLAY ctest --test-dir "$build" --output-on-failure -j2 -L '^(unit|gl|sanitize)$' "$@"
