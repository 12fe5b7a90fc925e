# The progress line of a render in segments (scripts/lib/progress.sh): its share is of the
# frames asked for (a stretch's, not the demo's), the frames kept from an interrupted run
# count as done but not in the rate, and the time left is the rest at that rate. The frames
# done are the kept ones and each rendered segment's last report, whatever else its output
# holds.
source "$(dirname "$0")/lib.sh"
source "$ROOT/scripts/lib/progress.sh"

# Segment 0 was kept from before (its old report must not count twice); 1 and 2 render now,
# 2 having failed once (its message, then a new try's reports).
cat > "$WORK/reports" << 'EOF'
part000.y4m 60
part001.y4m 12
part002.y4m 40
render-segment: segment 2 (frames 1464 to 1524) failed on node-2 (exit status 1, 40 of 61 frames):
part002.y4m 5
part001.y4m 31
EOF
done=$(frames_done 60 $'part001.y4m\npart002.y4m' "$WORK/reports" "$WORK/no-such-file")
[ "$done" -eq 96 ] || fail "frames done: $done, expected 60 kept + 31 + 5"

# DONE|TOTAL|SINCE|SECONDS|SEGMENTS|the line
while IFS='|' read -r -u 3 finished total since seconds segments expected; do
  line=$(progress_line "$finished" "$total" "$since" "$seconds" "$segments")
  [ "$line" = "$expected" ] ||
    fail "progress_line $finished $total $since $seconds $segments: \"$line\", expected \"$expected\""
done 3<< 'CASES'
45|91|0|3|3| 49.5%    15.0 fps  0:03 left  (3 segments)
96|181|60|12|3| 53.0%     3.0 fps  0:28 left  (3 segments)
60|181|60|0|3| 33.1%     0.0 fps  -:-- left  (3 segments)
729|8729|9|60|1|  8.4%    12.0 fps  11:07 left  (1 segment)
8729|8729|0|720|2|100.0%    12.1 fps  0:00 left  (2 segments)
CASES
echo "render_progress: ok"
