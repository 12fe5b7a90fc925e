#!/usr/bin/env bash
# Makes the README's pictures: one frame of each scene from a captured run (rendered at
# 960x540), scaled to 480x270 JPEG files in doc/pictures/.
# Usage: scripts/readme-pictures.sh
set -euo pipefail
cd "$(dirname "$0")/.."
out=doc/pictures
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# file name and demo time of each picture
shots=(
  "1-clouds 14.0"
  "2-projection 43.0"
  "3-lattice 76.0"
  "4-bridge 121.0"
)
times=()
for shot in "${shots[@]}"; do times+=("${shot#* }"); done
scripts/snapshot.sh "$work" -s 960x540 "${times[@]}" > /dev/null
for shot in "${shots[@]}"; do
  name=${shot% *}
  ffmpeg -loglevel error -y -i "$work/t${shot#* }.png" -vf scale=480:270 -q:v 4 "$out/$name.jpg"
  echo "$out/$name.jpg: $(stat -c %s "$out/$name.jpg") bytes"
done
