# The same frames in a window and headless. A stretch of the lattice rendered in a window
# (-batch, full screen on the test's virtual display) and headless at the same size is the
# same video frame for frame, without multisampling and with 4x: both draw into the
# renderer's own framebuffer and capture its resolved frame. And at 4x the captured edges
# carry the resolved shades: where flat shapes meet the black, a crop holds far more grey
# levels than without multisampling, where an edge is a hard step.
SCREEN=256x144 source "$(dirname "$0")/lib.sh"

# grey_levels VIDEO: the distinct grey levels of its first frame in a crop of flat lit
# shapes on black (the lower right of the lattice at 66 s).
grey_levels() {
  ffmpeg -v error -i "$1" -frames:v 1 -vf crop=64:64:192:80 -f rawvideo -pix_fmt gray - |
    od -An -v -tu1 -w1 | sort -u | wc -l
}

declare -A levels
for samples in 0 4; do
  for mode in batch headless; do
    name=$mode-$samples
    start_demo "$WORK/$name.log" "-$mode" -size 256x144 -samples "$samples" -seek 66 \
      -until 66.1 -capture "$WORK/$name.y4m"
    finish_demo 300
    expect_status 0 "$WORK/$name.log"
    frame_hashes "$WORK/$name.y4m" > "$WORK/$name.md5"
    levels[$name]=$(grey_levels "$WORK/$name.y4m")
  done
  frames=$(wc -l < "$WORK/batch-$samples.md5")
  [ "$frames" -eq 7 ] || fail "$samples samples: $frames frames in the window's video, expected 7"
  cmp -s "$WORK/batch-$samples.md5" "$WORK/headless-$samples.md5" ||
    fail "$samples samples: the window's frames differ from the headless ones"
  echo "$samples samples: the window's $frames frames are the headless ones;" \
    "${levels[headless-$samples]} grey levels along the edges"
done
cmp -s "$WORK/headless-0.md5" "$WORK/headless-4.md5" && fail "4x draws the same frames as none"
awk -v none="${levels[headless-0]}" -v four="${levels[headless-4]}" \
  'BEGIN { exit !(four >= 2 * none) }' ||
  fail "4x: ${levels[headless-4]} grey levels along the edges, not twice the ${levels[headless-0]} without"
echo "same_frames: ok"
