#!/usr/bin/env bash
# Measures what the capture's formats and sound cost, side by side in one run, round after
# round so that a busy machine weighs on every column alike:
# - formats: the same 120 frames at 1280x720 (30 from each scene) encoded by each format's
#   encoder exactly as the capture runs it (the command the program logs, reading the frames
#   from a file instead of the pipe): bytes a frame and CPU a frame;
# - sound: a captured stretch at 1280x720 with and without its sound (wall and CPU time);
# - large pictures: a 3840x2160 capture beside a 1280x720 one, one frame and 31 frames at
#   the same moment (a frame's time is the difference over 30), and the resident peak of
#   the larger process, the demo or its encoder (scripts/memory-run.sh gives the demo's).
# CPU is user and system time of the process and the children it waited for (the encoder,
# llvmpipe's threads). Figures in BENCHMARKS.md.
# Usage: scripts/benchmark-capture.sh [ROUNDS]   (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}
[ -x ./velkaro ] || { echo "benchmark-capture: build the demo first (scripts/build.sh)" >&2; exit 1; }
velkaro=$PWD/velkaro
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME
HOME=$(TMPDIR=$work scripts/sound-sink.sh)

# timed OUT COMMAND...: runs COMMAND quietly and appends "WALL CPU PEAK_KIB" to OUT.
timed() {
  local out=$1
  shift
  /usr/bin/time -o "$work/time" -f '%e %U %S %M' "$@" > "$work/run.log" 2>&1 ||
    { cat "$work/run.log" >&2; exit 1; }
  awk '{ printf "%s %.2f %d\n", $1, $2 + $3, $4 }' "$work/time" >> "$out"
}
# median FILE COLUMN: the median of a column of numbers.
median() { sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] }'; }

# The frames: 30 from each scene, as RGBA bytes in a file, as the pipe carries them.
echo "Drawing the frames..." >&2
mkdir -p "$work/frames"
for seek in 15 40 62 100; do
  "$velkaro" -headless -silent -seek "$seek" -until "$seek.49" \
    -capture "$work/frames/s$seek-%05d.png" > "$work/draw.log" 2>&1
done
ffmpeg -v error -pattern_type glob -i "$work/frames/*.png" -pix_fmt rgba -f rawvideo "$work/frames.rgba"
frames=$(find "$work/frames" -name '*.png' | wc -l)

# Each format's encoder command as the program runs it, reading the file.
declare -A command
formats=(h264 ffv1 prores png)
declare -A file=([h264]=out.mp4 [ffv1]=out.mkv [prores]=out.mov [png]=f%05d.png)
mkdir -p "$work/out"
for format in "${formats[@]}"; do
  extra=()
  [ "$format" != ffv1 ] || extra=(-lossless)
  "$velkaro" -headless -silent "${extra[@]}" -seek 0 -until 0 -capture "$work/out/${file[$format]}" \
    > "$work/command.log" 2>&1
  logged=$(sed -n 's/^INFO:  Using capture command: \(.*[^ ]\) *(video\/Capture.cpp)$/\1/p' "$work/command.log")
  command[$format]=${logged/ -i - / -i $work/frames.rgba }
done

for ((round = 1; round <= rounds; round++)); do
  echo "Round $round of $rounds..." >&2
  for format in "${formats[@]}"; do
    rm -rf "$work/out" && mkdir -p "$work/out"
    timed "$work/$format.times" bash -c "${command[$format]}"
    find "$work/out" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }' >> "$work/$format.bytes"
  done
  for sound in with without; do
    silent=()
    [ "$sound" = with ] || silent=(-silent)
    timed "$work/sound-$sound.times" "$velkaro" -headless "${silent[@]}" -seek 100 -until 103 \
      -capture "$work/sound.mp4"
  done
  for size in 1280x720 3840x2160; do
    for until in 76 76.5; do
      timed "$work/$size-$until.times" "$velkaro" -headless -size "$size" -silent -seek 76 \
        -until "$until" -capture "$work/large.mp4"
    done
  done
done

echo
echo "Formats: $frames frames at 1280x720, medians of $rounds rounds"
printf '%-8s %14s %16s\n' format "KB a frame" "CPU ms a frame"
for format in "${formats[@]}"; do
  printf '%-8s %14.1f %16.1f\n' "$format" "$(awk -v b="$(median "$work/$format.bytes" 1)" -v n="$frames" 'BEGIN { print b / n / 1024 }')" \
    "$(awk -v c="$(median "$work/$format.times" 2)" -v n="$frames" 'BEGIN { print 1000 * c / n }')"
done
echo
echo "Sound: 1280x720, 100 to 103 s (181 frames), medians of $rounds rounds"
for sound in with without; do
  echo "  $sound sound: $(median "$work/sound-$sound.times" 1) s wall, $(median "$work/sound-$sound.times" 2) s CPU"
done
echo
echo "Large pictures: at 76 s, one frame and 31 frames, medians of $rounds rounds"
for size in 1280x720 3840x2160; do
  one=$work/$size-76.times many=$work/$size-76.5.times
  echo "  $size: a frame $(awk -v a="$(median "$one" 1)" -v b="$(median "$many" 1)" 'BEGIN { printf "%.0f", (b - a) / 30 * 1000 }') ms wall," \
    "$(awk -v a="$(median "$one" 2)" -v b="$(median "$many" 2)" 'BEGIN { printf "%.0f", (b - a) / 30 * 1000 }') ms CPU;" \
    "resident peak of the larger process (the demo or its encoder)" \
    "$(awk '{ print $3 }' "$many" | sort -n | tail -n1 | awk '{ printf "%.0f", $1 / 1024 }') MiB"
done
