# The whole demo, rendered headless and captured at a small 16:9 size, to exit status 0: every scene step in order at its time (within a frame), the hand-overs between
# the scenes, the end, and a few frames by simple measures. Then short stretches started
# with -seek in every scene and across every hand-over: each must be the very same frames
# as the run from the beginning shows there. Both capture to uncompressed .y4m files so
# that frames compare exactly.
source "$(dirname "$0")/lib.sh"

video="$WORK/run.y4m"
log="$WORK/run.log"
start_demo "$log" -headless -size 256x144 -capture "$video"
finish_demo 2600
expect_status 0 "$log"

# No error on the way, and no warning but the frame-rate check (captured frames come at
# the capture clock's pace, so it may miss a frame at a second's boundary).
errors=$(grep -aoE '(ERROR|WARN):  ?[^(]*' "$log" | grep -v 'Missed target FPS' || true)
[ -z "$errors" ] || fail "unexpected log lines: $errors"

# The step lines in order, "step time" each. Each scene logs in the clock it is given:
# the opening and the lattice in demo time, the projection in its own (from 0), and the
# lattice's step 0 in the projection's clock, since the projection drives it first.
# (The encoder's status line shares the log and ends in a carriage return, not a newline.)
steps=$(grep -ao 'INFO:  Scene step [0-9]* @ [0-9.]*' "$log" | cut -d' ' -f5,7)
echo "$steps" | tr '\n' ';'
echo
[ "$(echo "$steps" | cut -d' ' -f1 | tr -d '\n')" = "012012034123456789" ] ||
  fail "scene steps out of order"

# check_steps: each expected step as "index low" (times relative to an earlier step are
# resolved by awk). A step is entered on the first frame at or past its threshold, so its
# time lies in [low, low + 1/60].
awk -v f=0.0166667 -v e=0.000002 '
  { step[NR] = $1; t[NR] = $2 }
  function within(i, low, what) {
    if (t[i] < low - e || t[i] > low + f + e) {
      printf "FAIL: %s: step %d at %.6f, expected %.6f to %.6f\n", what, step[i], t[i], low, low + f
      bad = 1
    }
  }
  END {
    within(1, 0, "opening starts")
    within(2, 6.682, "flight starts after the card")
    within(3, t[2] + 16.346, "flight ends")
    within(4, 0, "projection starts on its own clock")
    within(5, 15.35, "projection: tumbles")
    within(6, 27.723, "projection: the lattice is projected")
    within(7, t[6], "lattice first driven by the projection")
    within(8, 28.223, "projection: the wall assembles")
    within(9, t[8] + 2, "projection ends")
    within(10, 53.752, "lattice: camera pulls back")
    within(11, t[10] + 0.5, "lattice: step 2")
    within(12, 55.652, "lattice: shapes swell")
    within(13, t[12] + 0.5, "lattice: step 4")
    within(14, 57.552, "lattice: sweep")
    within(15, t[14] + 0.9375, "lattice: swept")
    within(16, t[15] + 1, "lattice: shafts and credits")
    within(17, 83.922, "lattice: cut to white")
    within(18, t[17], "lattice ends")
    # Hand-overs in demo time: the opening ends at about 23.03, the projection (which
    # starts one frame later) at about 53.29, the lattice at about 83.94.
    within(3, 23.028, "hand-over to the projection")
    handover = t[3] + 1 / 60 + t[9]
    if (handover < 53.27 || handover > 53.31) { printf "FAIL: hand-over to the lattice at %.4f\n", handover; bad = 1 }
    if (t[18] < 83.92 || t[18] > 83.96) { printf "FAIL: hand-over to the bridge at %.4f\n", t[18]; bad = 1 }
    exit bad
  }' <<< "$steps" || fail "scene steps at the wrong times"

# The end: the bridge starts one frame after the lattice's last and plays 61.5 s.
frames=$(expect_complete_video "$video")
lattice_end=$(echo "$steps" | tail -n1 | cut -d' ' -f2)
echo "frames: $frames ($(awk -v n="$frames" 'BEGIN { printf "%.3f", n / 60 }') s)"
awk -v n="$frames" -v k="$lattice_end" 'BEGIN {
  end = n / 60; expected = k + 1 / 60 + 61.5
  if (end < 145.35 || end > 145.55 || end < expected - 0.05 || end > expected + 0.05) {
    printf "FAIL: the demo ends at %.3f s, expected about 145.45 (%.3f)\n", end, expected; exit 1 }
}' || fail "the demo ends at the wrong time"

# grey N: the mean and the lower quartile of the brightness (0..255) of video frame N, the
# frame of demo time N/60, measured on a 64x36 copy.
grey() {
  ffmpeg -v error -i "$video" -vf "select=eq(n\,$1),scale=64:36,format=gray" -frames:v 1 \
    -f rawvideo - | od -An -v -tu1 | tr -s ' ' '\n' | grep -v '^$' | sort -n |
    awk '{ v[NR] = $1; s += $1 } END { printf "%.1f %d", s / NR, v[int(NR / 4)] }'
}
# card_difference N: the mean difference (0..255) between frame N and the picture card laid
# over it. The card is clear where the sky shows through it, so only its painted parts can
# differ. The card's texture coordinates mirror it (u runs from 1 on the left to 0), so the
# file holds the picture mirrored and it is compared mirrored back.
card_difference() {
  ffmpeg -v error -i "$video" -i "$BUILD_TREE/data/telegraph1080.png" -filter_complex \
    "[0:v]select=eq(n\,$1),scale=64:36,format=rgba,split[frame][under];[1:v]hflip,scale=64:36,format=rgba[card];[under][card]overlay=format=auto,format=gray[laid];[frame]format=gray[seen];[seen][laid]blend=all_mode=difference,format=gray" \
    -frames:v 1 -f rawvideo - | od -An -v -tu1 | tr -s ' ' '\n' | grep -v '^$' |
    awk '{ s += $1 } END { printf "%.1f", s / NR }'
}
# expect_frame N WHAT CONDITION: CONDITION (awk, on mean and q25) holds for frame N.
expect_frame() {
  local stats
  stats=$(grey "$1")
  echo "frame $1 ($2): mean grey, lower quartile: $stats"
  awk -v mean="${stats% *}" -v q25="${stats#* }" "BEGIN { exit !($3) }" ||
    fail "frame $1 ($2): mean grey, lower quartile $stats; expected $3"
}

# The card fills the picture in the first seconds. It is drawn a little larger than the
# picture and the encoder loses detail: a frame of the card differs by about 17 levels on
# average, the card mirrored by about 28, anything else more.
for n in 60 300; do
  difference=$(card_difference $n)
  echo "frame $n (the card): mean difference from the card image $difference"
  awk -v d="$difference" 'BEGIN { exit !(d < 22) }' || fail "frame $n does not show the card"
done
# At 23.0 s the sky has faded to black; only the glowing clouds near the camera stay lit.
expect_frame 1380 "the sky black, 23.0 s" "q25 <= 12 && mean < 80"
cut=$(awk -v t="$lattice_end" 'BEGIN { printf "%d", t * 60 + 0.5 }')
expect_frame "$cut" "the cut to white, 83.92 s" "q25 >= 245"
expect_frame $((frames - 1)) "white at the end" "q25 >= 245"

frame_hashes "$video" > "$WORK/whole.md5"
rm -f "$video"

# "seek until" pairs: the opening's shiver, the cube pattern on the clouds, the hand-over
# to the projection, the projection switching from the patterns to the lattice, a pattern,
# the hand-over to the lattice, the shafts, the credits, the cut to white and the hand-over
# to the bridge, the bridge's random jitter, and the end.
# The list is read on its own descriptor: the demo inherits standard input.
while read -r -u 3 seek until; do
  part="$WORK/seek-$seek.y4m"
  play_stretch "$WORK/seek.log" "$part" "$seek" "$until" 300
  expect_status 0 "$WORK/seek.log"
  first=$(grep -ao 'Seeked to [0-9.]*' "$WORK/seek.log" | cut -d' ' -f3)
  [ -n "$first" ] || fail "-seek $seek: no seek in the log"
  index=$(awk -v t="$first" 'BEGIN { printf "%d", t * 60 + 0.5 }')
  frame_hashes "$part" > "$WORK/part.md5"
  count=$(wc -l < "$WORK/part.md5")
  [ "$count" -ge 2 ] || fail "-seek $seek: only $count frames"
  if ! sed -n "$((index + 1)),$((index + count))p" "$WORK/whole.md5" | cmp -s - "$WORK/part.md5"; then
    fail "-seek $seek: frames $index.. differ from the run from the beginning"
  fi
  echo "-seek $seek: frames $index to $((index + count - 1)) are the same as from the beginning"
  rm -f "$part"
done 3<<'STRETCHES'
1.6 1.7
15.5 15.6
22.98 23.12
27.68 27.8
40 40.1
53.25 53.37
66 66.1
78 78.1
83.88 84.02
136 136.1
145.38 end
STRETCHES
echo "whole_run: ok"
