#!/usr/bin/env bash
# Plays the whole demo built with AddressSanitizer and UndefinedBehaviorSanitizer (in
# build-asan; the normal build is untouched) and fails on any sanitizer report, a leak
# included: everything the demo builds has an owner that frees it.
# Usage: scripts/sanitize-run.sh [LOG]   (SIZE and DEMO_ARGS as for checked-run.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
log=${1:-build-asan/run.log}
mkdir -p "$(dirname "$log")"
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
scripts/checked-run.sh build-asan "$log" -DVELKARO_SANITIZE=ON || status=$?
if grep -nE "AddressSanitizer|UndefinedBehaviorSanitizer|runtime error:" "$log" >&2; then
  echo "sanitize-run: FAIL, sanitizer report above (log in $log)" >&2; exit 1
fi
[ "$status" -eq 0 ] || { tail -20 "$log" >&2; echo "sanitize-run: FAIL, exit status $status" >&2; exit 1; }
echo "sanitize-run: ok, no sanitizer reports"
