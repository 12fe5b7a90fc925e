#!/usr/bin/env bash
# Renders the demo headlessly and saves the frames at the given demo times as PNGs, to
# look at what a scene shows. The capture clock starts at 0 whatever the start scene.
# Usage: scripts/snapshot.sh OUTDIR [-s WxH] [-n SCENE] TIME...
set -euo pipefail
cd "$(dirname "$0")/.."
out=$1
shift
size=640x360
scene=()
while getopts "s:n:" option; do
  case $option in
    s) size=$OPTARG ;;
    n) scene=("$OPTARG") ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
mkdir -p "$out"
video="$out/run.mp4"
home=$(scripts/sound-sink.sh)
HOME="$home" xvfb-run -a -s "-screen 0 ${size}x24 -noreset" scripts/render-headless.sh "$video" "${scene[@]}" \
  > "$out/run.log" 2>&1 || { tail -20 "$out/run.log"; exit 1; }
for t in "$@"; do
  ffmpeg -loglevel error -y -ss "$t" -i "$video" -frames:v 1 "$out/t$t.png"
  echo "$out/t$t.png"
done
