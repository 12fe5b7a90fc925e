#!/usr/bin/env bash
# Builds and runs the frame benchmark: every scene of the demo at 1280x720, drawn headless
# and captured into a discarding sink. Prints one table (see bench/demo_frames.cpp).
# The whole demo is drawn, so this takes a while.
# With --plot PNG it also draws where the time goes along the demo's timeline: the main
# thread's CPU time of every frame, and the bytes every frame hands to GL (traced with
# scripts/gl-trace.sh, in stretches of --trace-for seconds every --trace-every seconds,
# default the whole demo), the scenes and their steps marked. With --before BUILD the same
# is measured for the build folder BUILD (an earlier version, built with its benchmark) and
# drawn beside it.
# Usage: scripts/benchmark.sh [--stride N] [--samples N] [--plot PNG [--before BUILD]
#                             [--trace-every S] [--trace-for S]]
set -euo pipefail
cd "$(dirname "$0")/.."
bench=()
plot="" before="" every=5 span=5
while [ $# -gt 0 ]; do
  case $1 in
    --stride | --samples) bench+=("$1" "$2"); shift 2 ;;
    --plot) plot=$2; shift 2 ;;
    --before) before=$(realpath "$2"); shift 2 ;;
    --trace-every) every=$2; shift 2 ;;
    --trace-for) span=$2; shift 2 ;;
    *) echo "benchmark: unknown option $1" >&2; exit 2 ;;
  esac
done
scripts/build.sh -t bench_demo_frames -t velkaro -t data build >/dev/null
echo "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores" >&2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/bench/bench_demo_frames "${bench[@]}" ${plot:+--per-frame "$work/after.frames"} |
  sed -n '/^$/,$p'
[ -n "$plot" ] || exit 0

# measure BUILD NAME: the per-frame bytes of BUILD's program, stretch by stretch. Each
# stretch starts a frame early, and that frame, which holds its start-up's uploads too, is
# left out.
measure() {
  local from
  for from in $(seq 0 "$every" 145); do
    read -r seek until < <(awk -v f="$from" -v s="$span" \
      'BEGIN { a = f - 1 / 60; b = f + s - 1 / 60; printf "%.4f %.4f\n", (a < 0 ? 0 : a), (b > 145.45 ? 145.45 : b) }')
    scripts/gl-trace.sh -p "$1/velkaro" "$seek" "$until" | grep -v '^#' | tail -n +2 >> "$work/$2.bytes"
  done
}
measure build after
labels=("after")
if [ -n "$before" ]; then
  echo "Before: $before" >&2
  "$before/bench/bench_demo_frames" "${bench[@]}" --per-frame "$work/before.frames" |
    sed -n '/^$/,$p'
  measure "$before" before
  labels+=("before")
fi

# The scenes' and steps' first frames, from the frames drawn: gnuplot arrows and labels.
awk 'BEGIN { split("opening second lattice bridge", name) }
  /^#/ { next }
  $2 != scene { printf "set arrow from %s, graph 0 to %s, graph 1 nohead lw 2 lc rgb \"#444444\"\n", $1, $1
                printf "set label \"%s\" at %s, graph 1.03 font \",13\"\n", name[$2 + 1], $1 + 0.3
                scene = $2; step = $3; next }
  $3 != step && $3 >= 0 { printf "set arrow from %s, graph 0 to %s, graph 0.94 nohead dt 3 lc rgb \"#999999\"\n", $1, $1
                          printf "set label \"%d\" at %s, graph 0.96 font \",9\" tc rgb \"#777777\"\n", $3, $1 + 0.1
                          step = $3 }' scene=-1 step=-1 "$work/after.frames" > "$work/marks.gp"

{
  echo "set terminal pngcairo size 1800,1000 font ',11'"
  echo "set output '$plot'"
  echo "set multiplot layout 2,1"
  echo "set xrange [0:146]; set grid ytics; set key top left"
  echo "set lmargin 12"
  echo "load '$work/marks.gp'"
  echo "set ylabel 'main thread CPU per frame (ms)'; set yrange [0:*]"
  separator="plot"
  for label in "${labels[@]}"; do
    colour=$([ "$label" = after ] && echo "#1f6fc5" || echo "#d2691e")
    printf "%s '%s' using 1:5 with lines lw 1 lc rgb '%s' title '%s'" \
      "$separator" "$work/$label.frames" "$colour" "$label"
    separator=","
  done
  echo ""
  echo "unset label; unset arrow; load '$work/marks.gp'"
  echo "set logscale y; set yrange [1:*]; set format y '%.0s %cB'"
  echo "set ylabel 'bytes handed to GL per frame'; set xlabel 'demo time (s)'"
  printf "plot 65536 with lines dt 2 lc rgb '#cc0000' title '64 KB'"
  for label in "${labels[@]}"; do
    colour=$([ "$label" = after ] && echo "#1f6fc5" || echo "#d2691e")
    # A frame that hands over nothing shows at 1 byte.
    printf ", '%s' using 1:(\$2 > 0 ? \$2 : 1) with points pt 7 ps 0.3 lc rgb '%s' title '%s'" \
      "$work/$label.bytes" "$colour" "$label"
  done
  echo ""
  echo "unset multiplot"
} > "$work/plot.gp"
gnuplot "$work/plot.gp"
echo "Plot: $plot" >&2
