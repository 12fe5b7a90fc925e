#!/usr/bin/env bash
# Makes the README's pictures: one frame of each scene from a captured run, scaled to
# 480x270 JPEG files in doc/pictures/. Without VIDEO it captures a run at 640x360 first.
# Usage: scripts/readme-pictures.sh [VIDEO]   (VIDEO: a capture of the whole demo)
set -euo pipefail
cd "$(dirname "$0")/.."
out=doc/pictures
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# file name and demo time of each picture
shots=(
  "1-clouds 18.0"
  "2-projection 43.0"
  "3-lattice 76.0"
  "4-bridge 100.0"
)
video=${1:-}
if [ -z "$video" ]; then
  scripts/snapshot.sh "$work" -s 640x360 > /dev/null
  video=$work/run.mp4
fi
for shot in "${shots[@]}"; do
  name=${shot% *}
  ffmpeg -loglevel error -y -ss "${shot#* }" -i "$video" -frames:v 1 -vf scale=480:270 -q:v 4 \
    "$out/$name.jpg"
  echo "$out/$name.jpg: $(stat -c %s "$out/$name.jpg") bytes"
done
