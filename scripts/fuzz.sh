#!/usr/bin/env bash
# Fuzzes the readers of outside files for longer than CI does, one target after another
# on one core, and merges what reached new code into the committed corpora.
# Usage: scripts/fuzz.sh [SECONDS per target, default 600; 0 only merges] [TARGET...]
# The first run seeds each corpus from the generated assets the normal build made in
# build/data, which the fuzz build reads as its data/ (scripts/build.sh first). The fuzz
# build lives in build-fuzz; the figures of each run (executions, coverage, time) are
# printed at its end and kept in build-fuzz/fuzz-logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_font fuzz_texture fuzz_sky fuzz_cloud_layers fuzz_mesh fuzz_music)

CC=clang CXX=clang++ scripts/build.sh build-fuzz -DVELKARO_FUZZ=ON -DVELKARO_DATA_DIR="$PWD/build/data"

data=build-fuzz/data
[ -d "$data/clear-sky" ] || { echo "fuzz.sh: no build/data; run scripts/build.sh first" >&2; exit 1; }
seeds=build-fuzz/seeds
mkdir -p build-fuzz/fuzz-logs

# A picture as a small PNG of the given pixel format, e.g. small in.png out.png 16 gray.
small() { ffmpeg -v error -y -i "$1" -vf "scale=$3:$3" -pix_fmt "$4" "$2"; }
# Several files as one input, the way the several-file targets split them.
join() { local out=$1 first=1; shift; : >"$out"
         for f in "$@"; do [ $first = 1 ] || printf NEXTFILE >>"$out"; first=0; cat "$f" >>"$out"; done; }

seed() {
  local dir=$seeds/$1
  [ -d "$dir" ] && return
  mkdir -p "$dir"
  case $1 in
    fuzz_font) cp "$data/font/Akashi.ttf" "$dir/" ;;
    fuzz_texture)
      cp "$data/kp.png" "$dir/"
      for fmt in rgba rgb24 gray ya8 pal8 rgb48be gray16be; do small "$data/kp.png" "$dir/kp-$fmt.png" 12 "$fmt"; done
      small "$data/telegraph1080.png" "$dir/telegraph.png" 24 rgb24 ;;
    fuzz_sky)
      local faces=() face
      for face in top bottom left right front back; do
        small "$data/clear-sky/$face.png" "$dir/$face.png" 8 rgb24; faces+=("$dir/$face.png"); done
      join "$dir/sky-8" "${faces[@]}"
      small "$data/clear-sky/top.png" "$dir/top16.png" 16 rgba
      join "$dir/sky-mixed" "$dir/top16.png" "${faces[@]:1}"
      rm "$dir"/*.png ;;
    fuzz_cloud_layers)
      # A layer must be 512 x 512; blown up from 32 x 32 it compresses to a few KiB.
      local layer
      for layer in 1/layer1 2/layer5 3/layer7; do
        ffmpeg -v error -y -i "$data/clouds/$layer.png" -vf scale=32:32,scale=512:512:flags=neighbor \
          -pix_fmt ya8 "$dir/${layer/\//-}.png"; done
      join "$dir/layers-2" "$dir/1-layer1.png" "$dir/3-layer7.png"
      rm "$dir/1-layer1.png" ;;
    fuzz_mesh)
      # The first vertices of the bridge and the faces among them.
      local n
      for n in 60 600; do
        awk -v n=$n '/^v /{ if (++v <= n) print; next } /^f /{ if ($2 <= n && $3 <= n && $4 <= n) print }' \
          "$data/ggbsimple.obj" >"$dir/bridge-$n.obj"; done ;;
    fuzz_music)
      ffmpeg -v error -y -i "$data/dither3.ogg" -t 0.2 -ac 1 -ar 22050 -c:a libvorbis "$dir/mono.ogg"
      ffmpeg -v error -y -ss 30 -i "$data/dither3.ogg" -t 0.2 -c:a libvorbis -q:a 0 "$dir/stereo.ogg" ;;
  esac
}

for target in "${targets[@]}"; do
  seed "$target"
  corpus=tests/fuzz/corpus/$target
  mkdir -p "$corpus"
  work=build-fuzz/fuzz-work/$target
  mkdir -p "$work"
  echo "== $target: $seconds s"
  # The committed corpus and the seeds go in first; the working folder grows.
  if [ "$seconds" -gt 0 ]; then
    log=build-fuzz/fuzz-logs/$target.log
    status=0
    FUZZ_NEW_INPUTS=$work tests/fuzz/run.sh "build-fuzz/tests/fuzz/$target" "$seconds" \
      "$corpus" "$seeds/$target" >"$log" 2>&1 || status=$?
    grep -E "^#[0-9]+ +(INITED|DONE)|stat::(number_of_executed_units|peak_rss_mb)|ERROR|SUMMARY|artifact" "$log" || true
    [ "$status" -eq 0 ] || { echo "fuzz.sh: $target failed (status $status), log in $log" >&2; exit 1; }
  fi
  # The committed corpus keeps, of the seeds and the smallest inputs, only those that
  # reach code no smaller one does: a few dozen files. (An OBJ file takes more bytes to
  # say anything; small pictures are plenty.) The seed font stays out: CTest takes the
  # generated one from data/.
  case $target in
    fuzz_mesh) limit=2048 ;;
    fuzz_texture) limit=128 ;;
    *) limit=256 ;;
  esac
  small=$(mktemp -d) merged=$(mktemp -d)
  find "$corpus" "$work" -type f -size -$((limit + 1))c -exec cp {} "$small/" \;
  [ "$target" = fuzz_font ] || cp "$seeds/$target"/* "$small/"
  ASAN_OPTIONS=detect_leaks=0 "build-fuzz/tests/fuzz/$target" -merge=1 -timeout=10 \
    "$merged" "$small" >/dev/null 2>&1
  rm -rf "$corpus" "$small" && mv "$merged" "$corpus"
  echo "   corpus: $(ls "$corpus" | wc -l) files, $(du -sk "$corpus" | cut -f1) KiB"
done
