#!/usr/bin/env bash
# Saves the frames at the given demo times as PNGs, to look at what the demo shows there.
# Each time is reached with -seek (the demo advanced to it without drawing), so a frame
# costs seconds, not a whole render.
# Usage: scripts/snapshot.sh OUTDIR [-s WxH] TIME...
set -euo pipefail
cd "$(dirname "$0")/.."
out=$1
shift
size=640x360
while getopts "s:" option; do
  case $option in
    s) size=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
mkdir -p "$out"
home=$(scripts/sound-sink.sh)
trap 'rm -rf "$home"' EXIT
for t in "$@"; do
  frame="$out/t$t.y4m"
  HOME="$home" xvfb-run -a -s "-screen 0 ${size}x24 -noreset" \
    scripts/render-headless.sh "$frame" -seek "$t" -until "$t" > "$out/t$t.log" 2>&1 ||
    { tail -20 "$out/t$t.log"; exit 1; }
  ffmpeg -loglevel error -y -i "$frame" -frames:v 1 "$out/t$t.png"
  rm -f "$frame"
  echo "$out/t$t.png"
done
