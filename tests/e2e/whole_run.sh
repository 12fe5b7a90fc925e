# The whole demo, captured at a small 16:9 size from the launcher's Run button to exit
# status 0: every scene step in order at its time (within a frame), the hand-overs between
# the scenes, the end, and a few frames by simple measures.
SCREEN=256x144 source "$(dirname "$0")/lib.sh"
require_scenes

video="$WORK/run.mp4"
log="$WORK/run.log"
start_demo "$log" -capture "$video"
press_on_launcher space
finish_demo 2400
expect_status 0 "$log"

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

# mean_grey N: the mean brightness (0..255) of video frame N, the frame of demo time N/60.
mean_grey() {
  ffmpeg -v error -i "$video" -vf "select=eq(n\,$1),scale=32:18,format=gray" -frames:v 1 \
    -f rawvideo - | od -An -v -tu1 | awk '{ for (i = 1; i <= NF; i++) s += $i; c += NF }
    END { printf "%.1f", s / c }'
}
# frame_like_card N: the mean difference (0..255) between frame N and the picture card.
frame_like_card() {
  ffmpeg -v error -i "$video" -i "$ROOT/data/telegraph1080.png" -filter_complex \
    "[0:v]select=eq(n\,$1),scale=32:18,format=gray[a];[1:v]scale=32:18,format=gray[b];[a][b]blend=all_mode=difference,format=gray" \
    -frames:v 1 -f rawvideo - | od -An -v -tu1 | awk '{ for (i = 1; i <= NF; i++) s += $i; c += NF }
    END { printf "%.1f", s / c }'
}
expect_grey() {  # FRAME LOW HIGH WHAT
  local grey
  grey=$(mean_grey "$1")
  echo "frame $1 ($4): mean grey $grey"
  awk -v g="$grey" -v lo="$2" -v hi="$3" 'BEGIN { exit !(g >= lo && g <= hi) }' ||
    fail "frame $1 ($4): mean grey $grey, expected $2..$3"
}

card=$(frame_like_card 60)
echo "frame 60 (the card): mean difference from the card image $card"
awk -v d="$card" 'BEGIN { exit !(d < 20) }' || fail "frame 60 does not show the card"
expect_grey 1380 0 12 "black as the sky fades out, 23.0 s"
cut=$(awk -v t="$lattice_end" 'BEGIN { printf "%d", t * 60 + 0.5 }')
expect_grey "$cut" 245 255 "the cut to white, 83.92 s"
expect_grey $((frames - 1)) 245 255 "white at the end"
echo "whole_run: ok"
