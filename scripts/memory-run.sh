#!/usr/bin/env bash
# Measures the demo's resident memory along a captured run: plays it headless at a small
# size and reads VmRSS and VmHWM from /proc/PID/status twice a second, beside the demo time
# the encoder has reached.
# Prints the resident size after the first second of demo time, at each scene's end and at
# the end, and the peak. Figures in BENCHMARKS.md.
# Usage: scripts/memory-run.sh [WxH [demo arguments...]]   (default: 256x144, the whole demo)
#   e.g. scripts/memory-run.sh 256x144 -seek 145   for the end state without the whole run
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/encoder.sh
size=${1:-256x144}
shift || true
[ -x ./velkaro ] || { echo "memory-run: build the demo first (scripts/build.sh)" >&2; exit 1; }

work=$(mktemp -d)
demo=""
# However this ends, the demo (and with it its encoder) ends too.
stop_demo() {
  [ -n "$demo" ] || return 0
  kill -TERM "$demo" 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$demo" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$demo" 2>/dev/null || true
}
trap 'stop_demo; rm -rf "$work"' EXIT
./velkaro "$@" -headless -size "$size" -capture "$work/run.mp4" > "$work/log" 2>&1 < /dev/null &
demo=$!

# One sample a line: frames the encoder has reached, VmRSS and VmHWM in KiB. The demo, a
# child of this script, stays a zombie once it has ended, until it is waited for.
while status=$(cat "/proc/$demo/status" 2>/dev/null) &&
  ! grep -q '^State:[[:space:]]*Z' <<< "$status"; do
  frames=$(encoded_frames "$work/log")
  awk -v f="$frames" '/^VmRSS/ { r = $2 } /^VmHWM/ { h = $2 } END { print f, r, h }' \
    <<< "$status" >> "$work/samples"
  sleep 0.5
done
status=0
wait "$demo" || status=$?
demo=""
[ "$status" -eq 0 ] || { tail -20 "$work/log" >&2; echo "memory-run: the demo failed ($status)" >&2; exit 1; }

# Demo time of a sample: the first frame's time (0, or where -seek landed) plus its frames.
first=$(grep -ao 'Seeked to [0-9.]*' "$work/log" | cut -d' ' -f3 || true)
awk -v first="${first:-0}" -v size="$size" '
  { t = first + $1 / 60; time[NR] = t; rss[NR] = $2; peak = $3 }
  function at(limit, what,   i) {
    for (i = 1; i <= NR; i++) if (time[i] >= limit) {
      printf "%-28s %8.2f s  %7.1f MiB\n", what, time[i], rss[i] / 1024; return }
  }
  END {
    printf "%s, %d samples; resident size (VmRSS) at demo time:\n", size, NR
    at(first + 1, "after the first second")
    # Just after each hand-over to the next scene.
    if (first + 1 < 23.1) at(23.1, "opening ended")
    if (first + 1 < 53.4) at(53.4, "projection ended")
    if (first + 1 < 84.1) at(84.1, "lattice ended")
    printf "%-28s %8.2f s  %7.1f MiB\n", "at the end", time[NR], rss[NR] / 1024
    printf "%-28s %19.1f MiB\n", "peak (VmHWM)", peak / 1024
  }' "$work/samples"
