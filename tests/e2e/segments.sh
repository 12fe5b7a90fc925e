# Headless rendering in segments: the stretch across the hand-over to the projection, split
# into three processes and joined, is frame for frame the stretch one process renders;
# joined H.264 segments decode as one video with every frame in place.
source "$(dirname "$0")/lib.sh"

"$ROOT/scripts/render-segments.sh" "$WORK/three.y4m" 3 256x144 22.4 23.9 || fail "three segments"
"$ROOT/scripts/render-segments.sh" "$WORK/one.y4m" 1 256x144 22.4 23.9 || fail "one segment"
frame_hashes "$WORK/three.y4m" > "$WORK/three.md5"
frame_hashes "$WORK/one.y4m" > "$WORK/one.md5"
# 22.4 .. 23.9 s inclusive: 91 frames.
[ "$(wc -l < "$WORK/one.md5")" -eq 91 ] || fail "$(wc -l < "$WORK/one.md5") frames, expected 91"
cmp -s "$WORK/three.md5" "$WORK/one.md5" || fail "the joined segments differ from one process's frames"
# No frame twice: the picture moves every frame, across the joints at 22.9 and 23.4 s too.
[ "$(sort -u "$WORK/one.md5" | wc -l)" -eq 91 ] || fail "repeated frames"

"$ROOT/scripts/render-segments.sh" "$WORK/two.mp4" 2 256x144 22.4 23.9 || fail "two encoded segments"
frames=$(expect_complete_video "$WORK/two.mp4")
[ "$frames" -eq 91 ] || fail "the joined video has $frames frames, expected 91"
duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$WORK/two.mp4")
awk -v d="$duration" 'BEGIN { exit !(d > 1.50 && d < 1.54) }' || fail "the joined video lasts $duration s"
echo "segments: ok"
