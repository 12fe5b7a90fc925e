#!/usr/bin/env bash
# Saves the frames at the given demo times as PNGs, to look at what the demo shows there.
# Each time is reached with -seek (the demo advanced to it without drawing) and drawn
# headless with the launcher's default 4x multisampling, so a frame costs seconds, not a
# whole render, and needs no display.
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
for t in "$@"; do
  frame="$out/t$t.y4m"
  ./velkaro -headless -size "$size" -seek "$t" -until "$t" -capture "$frame" \
    > "$out/t$t.log" 2>&1 < /dev/null || { tail -20 "$out/t$t.log"; exit 1; }
  ffmpeg -loglevel error -y -i "$frame" -frames:v 1 "$out/t$t.png"
  rm -f "$frame"
  echo "$out/t$t.png"
done
