#!/usr/bin/env bash
# Makes the README's pictures: one frame of each scene at 640x360, reached with -seek,
# scaled to 480x270 JPEG files in doc/pictures/.
# Usage: scripts/readme-pictures.sh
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
for shot in "${shots[@]}"; do
  name=${shot% *}
  time=${shot#* }
  scripts/snapshot.sh "$work" -s 640x360 "$time" > /dev/null
  ffmpeg -loglevel error -y -i "$work/t$time.png" -vf scale=480:270 -q:v 4 "$out/$name.jpg"
  echo "$out/$name.jpg: $(stat -c %s "$out/$name.jpg") bytes"
done
