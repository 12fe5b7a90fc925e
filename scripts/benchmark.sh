#!/usr/bin/env bash
# Builds and runs the frame benchmark: every scene of the demo at 1280x720, drawn headless
# and captured into a discarding sink. Prints one table (see bench/demo_frames.cpp).
# The whole demo is drawn, so this takes a while.
#
# With --plot PNG it draws instead where the time goes along the demo's timeline, and prints
# a table of it per scene. The demo is drawn in stretches of --stretch seconds (default 10),
# each a run of the benchmark of its own that writes every frame's figures (--per-frame):
# the main thread's CPU time, all threads', and a checksum of the frame. Every stretch is
# also traced with scripts/gl-trace.sh for the bytes each of its frames hands to GL. With
# --before BUILD the same is measured for BUILD, the build folder of an earlier version with
# its benchmark, stretch by stretch in turn with this build, so that both see the same load:
# the plot and the table show both, the table their ratio, and the frames whose checksums
# differ are counted. --keep DIR keeps the figures (DIR/NAME.frames, DIR/NAME.bytes), and
# --again draws and sums up those kept in DIR again without measuring.
# Usage: scripts/benchmark.sh [--stride N] [--samples N] [--low-quality]
#                             [--plot PNG [--before BUILD] [--stretch S] [--keep DIR [--again]]]
set -euo pipefail
cd "$(dirname "$0")/.."
bench=() trace=()
plot="" before="" stretch=10 keep="" again=false
while [ $# -gt 0 ]; do
  case $1 in
    --stride | --samples) bench+=("$1" "$2"); shift 2 ;;
    --low-quality) bench+=("$1"); trace+=(-l); shift ;;
    --plot) plot=$2; shift 2 ;;
    --before) before=$(realpath "$2"); shift 2 ;;
    --stretch) stretch=$2; shift 2 ;;
    --keep) keep=$(realpath -m "$2"); shift 2 ;;
    --again) again=true; shift ;;
    *) echo "benchmark: unknown option $1" >&2; exit 2 ;;
  esac
done
$again || scripts/build.sh -t bench_demo_frames -t velkaro -t data build >/dev/null
echo "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores" >&2
if [ -z "$plot" ]; then
  build/bench/bench_demo_frames "${bench[@]}" | sed -n '/^$/,$p'
  exit 0
fi

work=${keep:-$(mktemp -d)}
mkdir -p "$work"
[ -n "$keep" ] || trap 'rm -rf "$work"' EXIT
builds=("after=$PWD/build")
[ -z "$before" ] || builds+=("before=$before")

# One stretch after the other, each build in turn. A traced stretch starts a frame early, and
# that frame, which holds what its start-up uploaded, is left out.
measure() {
  local from until traceFrom named name folder length=145.45
  for named in "${builds[@]}"; do : > "$work/${named%%=*}.frames"; : > "$work/${named%%=*}.bytes"; done
  for from in $(seq 0 "$stretch" "$length"); do
    read -r until traceFrom < <(awk -v f="$from" -v s="$stretch" -v end="$length" \
      'BEGIN { b = f + s - 1 / 60; a = f - 1 / 60; printf "%.4f %.4f\n", (b > end ? end : b), (a < 0 ? 0 : a) }')
    echo "Stretch $from to $until s" >&2
    for named in "${builds[@]}"; do
      name=${named%%=*} folder=${named#*=}
      "$folder/bench/bench_demo_frames" "${bench[@]}" --from "$from" --until "$until" \
        --per-frame "$work/stretch" > /dev/null
      grep -v '^#' "$work/stretch" >> "$work/$name.frames"
      scripts/gl-trace.sh "${trace[@]}" -p "$folder/velkaro" "$traceFrom" "$until" |
        grep -v '^#' | awk -v from="$from" '$1 >= from - 1e-6' >> "$work/$name.bytes"
    done
  done
}
$again || measure
names=()
for named in "${builds[@]}"; do names+=("${named%%=*}"); done

# Per scene: frames, the median CPU of the main thread and of all threads, the median and
# the most bytes handed to GL and the frames over 64 KB after the scene's first frame (which
# uploads what the scene draws; the demo's first also holds start-up's textures); then, with
# a before, the ratios and the frames whose pixels differ.
summary() {
  local files=()
  for name in "${names[@]}"; do files+=("$work/$name.frames" "$work/$name.bytes"); done
  awk -v names="${names[*]}" '
    function sift(a, start, end,   root, child, t) {
      for (root = start; 2 * root <= end; root = child) {
        child = 2 * root
        if (child < end && a[child] < a[child + 1]) child++
        if (a[root] >= a[child]) return
        t = a[root]; a[root] = a[child]; a[child] = t
      }
    }
    function heapsort(a, n,   i, t) {
      for (i = int(n / 2); i >= 1; i--) sift(a, i, n)
      for (i = n; i > 1; i--) { t = a[1]; a[1] = a[i]; a[i] = t; sift(a, 1, i - 1) }
    }
    function median(list, n,   sorted, i) {
      if (n == 0) return 0
      split(list, sorted, " ")
      for (i in sorted) sorted[i] += 0
      heapsort(sorted, n)
      return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
    }
    FNR == 1 { file++; name = fileName[file] }
    { key = sprintf("%.4f", $1) }
    file % 2 == 1 {  # frames: time scene step update main all wall checksum
      scene[name, key] = $2; sum[name, key] = $8; seen[$2] = 1
      if (!((name, $2) in first)) first[name, $2] = key
      main[name, $2] = main[name, $2] " " $5; all[name, $2] = all[name, $2] " " $6
      frames[name, $2]++; next
    }
    {  # bytes: time bytes
      s = scene[name, key]; if (s == "" || key == first[name, s]) next
      bytes[name, s] = bytes[name, s] " " $2; traced[name, s]++
      if ($2 > most[name, s]) most[name, s] = $2
      if ($2 > 65536) over[name, s]++
    }
    BEGIN {
      n = split(names, list, " ")
      for (i = 1; i <= n; i++) { fileName[2 * i - 1] = list[i]; fileName[2 * i] = list[i] }
      split("opening second lattice bridge", sceneName, " ")
    }
    END {
      printf "| scene | build | frames | main thread CPU (median ms) | all threads (median ms) | bytes to GL (median) | (most) | frames over 64 KB |\n"
      printf "|---|---|---:|---:|---:|---:|---:|---:|\n"
      for (s = 0; s < 4; s++) {
        if (!(s in seen)) continue
        for (i = 1; i <= n; i++) {
          b = list[i]
          m[b] = median(main[b, s], frames[b, s])
          printf "| %s | %s | %d | %.1f | %.1f | %d | %d | %d of %d |\n", sceneName[s + 1], b,
            frames[b, s], m[b], median(all[b, s], frames[b, s]),
            median(bytes[b, s], traced[b, s]), most[b, s], over[b, s], traced[b, s]
        }
        if (n == 2) printf "| %s | after / before | | %.2f | | | | |\n", sceneName[s + 1], m[list[1]] / m[list[2]]
      }
      if (n == 2) {
        for (k in sum) {
          split(k, part, SUBSEP)
          if (part[1] != list[1]) continue
          other = sum[list[2], part[2]]
          if (other == "") continue
          compared++; if (other != sum[k]) differ++
        }
        printf "\nFrames compared by checksum: %d, of which differ: %d\n", compared, differ
      }
    }' "${files[@]}"
}
summary

# The scenes' and steps' first frames, from the frames drawn: gnuplot arrows and labels.
awk 'BEGIN { split("opening second lattice bridge", name) }
  $2 != scene { printf "set arrow from %s, graph 0 to %s, graph 1 nohead lw 2 lc rgb \"#444444\"\n", $1, $1
                printf "set label \"%s\" at %s, graph 1.03 font \",13\"\n", name[$2 + 1], $1 + 0.3
                scene = $2; step = $3; next }
  $3 != step && $3 >= 0 { printf "set arrow from %s, graph 0 to %s, graph 0.94 nohead dt 3 lc rgb \"#999999\"\n", $1, $1
                          printf "set label \"%d\" at %s, graph 0.96 font \",9\" tc rgb \"#777777\"\n", $3, $1 + 0.1
                          step = $3 }' scene=-1 step=-1 "$work/after.frames" > "$work/marks.gp"

colour() { [ "$1" = after ] && echo "#1f6fc5" || echo "#d2691e"; }
{
  echo "set terminal pngcairo size 1800,1000 font ',11'"
  echo "set output '$plot'"
  echo "set multiplot layout 2,1"
  echo "set xrange [0:146]; set grid ytics; set key top left opaque"
  echo "set lmargin 12"
  echo "load '$work/marks.gp'"
  echo "set ylabel 'main thread CPU per frame (ms)'; set yrange [0:*]"
  separator="plot"
  for name in "${names[@]}"; do
    printf "%s '%s' using 1:5 with lines lw 1 lc rgb '%s' title '%s'" \
      "$separator" "$work/$name.frames" "$(colour "$name")" "$name"
    separator=","
  done
  echo ""
  echo "unset label; unset arrow; load '$work/marks.gp'"
  echo "set logscale y; set yrange [1:*]; set format y '%.0s %cB'"
  echo "set ylabel 'bytes handed to GL per frame'; set xlabel 'demo time (s)'"
  printf "plot 65536 with lines dt 2 lc rgb '#cc0000' title '64 KB'"
  for name in "${names[@]}"; do
    # A frame that hands over nothing shows at 1 byte.
    printf ", '%s' using 1:(\$2 > 0 ? \$2 : 1) with points pt 7 ps 0.3 lc rgb '%s' title '%s'" \
      "$work/$name.bytes" "$(colour "$name")" "$name"
  done
  echo ""
  echo "unset multiplot"
} > "$work/plot.gp"
gnuplot "$work/plot.gp"
echo "Plot: $plot" >&2
