# Headless rendering in segments: the stretch across the hand-over to the projection, split
# into three processes and joined, is frame for frame the stretch one process renders, and
# so is the same render planned, its segments rendered each on its own as another engine
# would, and joined;
# joined H.264 segments decode as one video with every frame in place, readable as any new
# file, with the soundtrack added once: in step from the first frame and across each joint;
# a picture sequence's numbers run on across its segments, into one folder with its sound
# beside; a draft is smaller and encoded faster.
source "$(dirname "$0")/lib.sh"

stretch=(--size 256x144 --from 22.4 --until 23.9)
"$ROOT/scripts/render-segments.sh" --segments 3 "${stretch[@]}" "$WORK/three.y4m" || fail "three segments"
"$ROOT/scripts/render-segments.sh" --segments 1 "${stretch[@]}" "$WORK/one.y4m" || fail "one segment"
frame_hashes "$WORK/three.y4m" > "$WORK/three.md5"
frame_hashes "$WORK/one.y4m" > "$WORK/one.md5"
# 22.4 .. 23.9 s inclusive: 91 frames.
[ "$(wc -l < "$WORK/one.md5")" -eq 91 ] || fail "$(wc -l < "$WORK/one.md5") frames, expected 91"
cmp -s "$WORK/three.md5" "$WORK/one.md5" || fail "the joined segments differ from one process's frames"
# No frame twice: the picture moves every frame, across the joints at 22.9 and 23.4 s too.
[ "$(sort -u "$WORK/one.md5" | wc -l)" -eq 91 ] || fail "repeated frames"

# Planned only, each segment rendered as a Kubernetes Indexed Job's pod would (the index in
# JOB_COMPLETION_INDEX, the work folder's copy of the segment command, nothing of the project,
# velkaro on the PATH), then joined by the same command: the same frames, nothing rendered
# twice.
mkdir -p "$WORK/bin"
printf '#!/bin/sh\n[ "$1" = --info ] || echo "$*" >> %s/renders\nexec %s "$@"\n' "$WORK" "$VELKARO" \
  > "$WORK/bin/velkaro"
chmod +x "$WORK/bin/velkaro"
planned=(--segments 3 "${stretch[@]}" "$WORK/pods.y4m")
"$ROOT/scripts/render-segments.sh" --plan-only "${planned[@]}" 2> "$WORK/plan.log" ||
  { cat "$WORK/plan.log" >&2; fail "--plan-only"; }
[ ! -e "$WORK/pods.y4m" ] || fail "--plan-only joined a video"
for index in 0 1 2; do
  (cd / && env -i HOME="$HOME" PATH="$WORK/bin:/usr/bin:/bin" JOB_COMPLETION_INDEX=$index \
    bash "$WORK/pods.y4m.segments/render-segment.sh" "$WORK/pods.y4m.segments/plan") \
    > "$WORK/pod$index.log" 2>&1 || { cat "$WORK/pod$index.log" >&2; fail "segment $index alone"; }
done
VELKARO_BINARY=$WORK/bin/velkaro "$ROOT/scripts/render-segments.sh" "${planned[@]}" 2> "$WORK/joined.log" ||
  { cat "$WORK/joined.log" >&2; fail "joining the segments rendered alone"; }
frame_hashes "$WORK/pods.y4m" | cmp -s - "$WORK/one.md5" ||
  fail "the segments rendered alone differ from one process's frames"
[ "$(wc -l < "$WORK/renders")" -eq 3 ] || fail "$(wc -l < "$WORK/renders") renders, expected 3"

(umask 022 && "$ROOT/scripts/render-segments.sh" --segments 3 "${stretch[@]}" "$WORK/joined.mp4") ||
  fail "three encoded segments"
# Readable by others as any new file, not by its owner alone as its temporary file was.
[ "$(stat -c %a "$WORK/joined.mp4")" = 644 ] || fail "the joined video's mode is $(stat -c %a "$WORK/joined.mp4")"
frames=$(expect_complete_video "$WORK/joined.mp4")
[ "$frames" -eq 91 ] || fail "the joined video has $frames frames, expected 91"
duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$WORK/joined.mp4")
awk -v d="$duration" 'BEGIN { exit !(d > 1.50 && d < 1.54) }' || fail "the joined video lasts $duration s"
# From the first frame, and a fifth of a second either side of the joints (frames 30 and
# 60 of the 91: 0.5 and 1 s in).
expect_in_step "the joined segments from their first frame" "$(sound_lag "$WORK/joined.mp4" 22.4 0 0.5)"
for joint in 0.5 1; do
  expect_in_step "the joined segments around their joint at +$joint s" \
    "$(sound_lag "$WORK/joined.mp4" 22.4 "$(awk -v j="$joint" 'BEGIN { print j - 0.2 }')" 0.4)"
done

# At 24 frames per second 22.4 s falls between frames 537 (22.375 s) and 538: the pictures
# are 537 to 573, whichever segment drew them.
mkdir -p "$WORK/frames"
"$ROOT/scripts/render-segments.sh" --segments 2 --fps 24 "${stretch[@]}" "$WORK/frames/f%05d.png" ||
  fail "a picture sequence in segments"
[ "$(find "$WORK/frames" -name '*.png' | wc -l)" -eq 37 ] || fail "not 37 pictures: $(find "$WORK/frames" | head)"
for number in 00537 00555 00556 00573; do [ -f "$WORK/frames/f$number.png" ] || fail "no picture f$number.png"; done
[ "$(find "$WORK" -maxdepth 1 -name '*.segments' | wc -l)" -eq 0 ] || fail "a work folder was left"
expect_in_step "the pictures' sound" "$(sound_lag "$WORK/frames/f00537.wav" 22.375 0 1)"
# The draft: half the size, the encoder's fast preset (x264 notes its settings in the
# stream: veryfast searches sub-pixels at level 2, medium at 7), its wall time said.
"$ROOT/scripts/render-segments.sh" --draft "${stretch[@]}" "$WORK/draft.mp4" 2> "$WORK/draft.log" ||
  { cat "$WORK/draft.log" >&2; fail "draft"; }
frames=$(expect_complete_video "$WORK/draft.mp4")
[ "$frames" -eq 91 ] || fail "the draft has $frames frames, expected 91"
size=$(ffprobe -v error -show_entries stream=width,height -of csv=p=0:s=x "$WORK/draft.mp4")
[ "$size" = 128x72 ] || fail "the draft is $size, expected 128x72"
grep -aq 'subme=2 ' "$WORK/draft.mp4" || fail "the draft was not encoded with the fast preset"
grep -aq 'subme=7 ' "$WORK/joined.mp4" || fail "the exact render was not encoded with the medium preset"
expect_line "render-segments: $WORK/draft.mp4: 91 frames in 0 min" "$WORK/draft.log"
echo "segments: ok"
