# Rendering on a Slurm cluster: a real one-node cluster of the test's own
# (tests/support/slurm-cluster.sh) runs the job arrays of render-segments.sh --slurm, each
# task rendering with the node's copy of the demo, here a stand-in that wraps the program
# under test, with the capture's options passed through. Three segments submitted without
# waiting, then followed by the same command run again, one of whose tasks fails once and is
# submitted again alone, join into the video one process renders, frame for frame; a node
# with another build is refused, named, and nothing is joined; a render interrupted after
# its first segment has its tasks cancelled, and run again renders only the rest into the
# same video, with the soundtrack in step across the joints, its progress line counting the
# kept frames; nothing is left in the queue.
source "$(dirname "$0")/lib.sh"
source "$ROOT/tests/support/slurm-cluster.sh"

[ "$(id -u)" -eq 0 ] || { echo "render_slurm: skipped: a Slurm node's daemon runs as root"; exit 77; }
node=velkaro-node
on_exit slurm_cluster_stop
slurm_cluster_start "$WORK/cluster" "$node" 2 || fail "the cluster did not start"
echo "render_slurm: a cluster of one node with 2 CPUs is up"

# 181 frames at 30 a second, across the hand-over at 23.0 s (a segment draws for a few
# seconds, long enough for its progress to be seen), lossless: FFV1 pictures, the frames
# exactly, and FLAC sound.
stretch=(--size 512x288 --fps 30 --lossless --from 22.4 --until 28.4)
"$ROOT/scripts/render-segments.sh" --segments 1 "${stretch[@]}" "$WORK/one.mkv" ||
  fail "one process"
frame_hashes "$WORK/one.mkv" -an > "$WORK/one.md5"
[ "$(wc -l < "$WORK/one.md5")" -eq 181 ] || fail "one process: $(wc -l < "$WORK/one.md5") frames"

# node_copy NAME: a folder NAME whose program velkaro counts its renders (NAME/renders) and
# then does what standard input says (sh), before it runs the program under test.
node_copy() {
  mkdir -p "$WORK/$1"
  {
    printf '#!/bin/sh\nhere=%s\n' "$WORK/$1"
    echo '[ "$1" = --info ] || echo "$*" >> "$here/renders"'
    cat
    printf 'exec %s "$@"\n' "$VELKARO"
  } > "$WORK/$1/velkaro"
  chmod +x "$WORK/$1/velkaro"
}
renders() { cat "$WORK/$1/renders" 2> /dev/null | wc -l; }
mkdir -p "$WORK/out"
# render NAME NODE-COPY ARGUMENT...: renders the stretch in three segments on the cluster into
# out/NAME.mkv with the node's copy NODE-COPY, one CPU a task.
render() {
  local name=$1 copy=$2
  shift 2
  "$ROOT/scripts/render-segments.sh" --slurm --cpus-per-task 1 --remote-dir "$WORK/$copy" \
    --segments 3 "$@" "${stretch[@]}" "$WORK/out/$name.mkv"
}
same_frames() {
  frame_hashes "$WORK/out/$1.mkv" -an | cmp -s - "$WORK/one.md5" ||
    fail "$1: the joined video differs from one process's frames"
  [ ! -e "$WORK/out/$1.mkv.segments" ] || fail "$1: its segments were left"
}
queue_empty() { [ -z "$(squeue -h)" ]; }

# Submitted with --no-wait, the command returns at once. Run again, it follows the tasks
# still in the queue instead of submitting them again, submits the one whose program failed
# its first render as an array of its index alone, and joins.
node_copy flaky << 'EOF'
if [ "$1" != --info ] && mkdir "$here/failed" 2> /dev/null; then exit 1; fi
EOF
render three flaky --no-wait > "$WORK/submitted.log" 2>&1 ||
  { cat "$WORK/submitted.log" >&2; fail "--no-wait"; }
[ ! -e "$WORK/out/three.mkv" ] || fail "--no-wait: a video was joined"
! queue_empty || fail "--no-wait: nothing in the queue"
render three flaky > "$WORK/three.log" 2>&1 || { cat "$WORK/three.log" >&2; fail "three segments"; }
same_frames three
[ "$(renders flaky)" -eq 4 ] || fail "three segments: $(renders flaky) renders, expected 3 and one again"
grep -E '^render-segments: Slurm job [0-9]+ \(velkaro-[0-9a-f]{12}\): segments [0-2]$' \
  "$WORK/three.log" > /dev/null && [ "$(grep -c 'Slurm job' "$WORK/three.log")" -eq 1 ] ||
  { cat "$WORK/submitted.log" "$WORK/three.log" >&2; fail "three segments: not one array of the failed one alone"; }
echo "render_slurm: three segments submitted without waiting, one failing once and submitted again alone: the same frames"

# A node whose program is another build refuses its segment: the render ends at once with
# status 1, naming the node and both builds, and joins nothing.
mkdir -p "$WORK/other"
printf '#!/bin/sh\necho build=0123456789ab\n' > "$WORK/other/velkaro"
chmod +x "$WORK/other/velkaro"
set +e
render refused other > "$WORK/refused.log" 2>&1
status=$?
set -e
[ "$status" -eq 1 ] || { cat "$WORK/refused.log" >&2; fail "another build: status $status, expected 1"; }
built=$("$VELKARO" --info | sed -n 's/^build=//p')
expect_line "render-segments: node $node runs build 0123456789ab ($WORK/other/velkaro), the render build $built: every node must run the same build" \
  "$WORK/refused.log"
[ ! -e "$WORK/out/refused.mkv" ] || fail "another build: a video was joined"
queue_empty || fail "another build: tasks left in the queue: $(squeue -h)"
rm -rf "$WORK/out/refused.mkv.segments"
echo "render_slurm: a node with another build is refused"

# Interrupted as a terminal's Ctrl-C would, once the first segment is done (the others wait
# while the file "hold" stands), then run again on a pseudo-terminal.
node_copy held << 'EOF'
case "$*" in
  --info | *part000.mkv) ;;
  *) while [ -e "$here/hold" ]; do sleep 0.2; done ;;
esac
EOF
touch "$WORK/held/hold"
segments=$WORK/out/resumed.mkv.segments
first_done() { [ "$(video_frames "$segments/part000.mkv")" -eq 60 ]; }
start_command "$WORK/interrupted.log" "$ROOT/scripts/render-segments.sh" --slurm --cpus-per-task 1 \
  --remote-dir "$WORK/held" --segments 3 "${stretch[@]}" "$WORK/out/resumed.mkv"
wait_until 120 first_done || { cat "$WORK/interrupted.log" >&2; fail "the first segment did not finish"; }
kill -INT -- "-$DEMO_PID"
finish_demo 90
expect_status 130 "$WORK/interrupted.log"
[ ! -e "$WORK/out/resumed.mkv" ] || fail "interrupted: a video was left"
queue_empty || fail "interrupted: tasks left in the queue: $(squeue -h)"
rm "$WORK/held/hold"
started=$(renders held)
script -qec "$(printf '%q ' "$ROOT/scripts/render-segments.sh" --slurm --cpus-per-task 1 \
  --remote-dir "$WORK/held" --segments 3 "${stretch[@]}" "$WORK/out/resumed.mkv")" \
  "$WORK/resumed.typescript" > /dev/null < /dev/null ||
  { cat "$WORK/interrupted.log" "$WORK/resumed.typescript" >&2; fail "resumed"; }
same_frames resumed
# The soundtrack joined once, through the join of every engine: in step from the first
# frame and across the joint of the first two segments, 2 s in.
expect_in_step "resumed: the sound from the first frame" "$(sound_lag "$WORK/out/resumed.mkv" 22.4 0 1)"
expect_in_step "resumed: the sound across a joint" "$(sound_lag "$WORK/out/resumed.mkv" 22.4 1.8 0.4)"
[ $(($(renders held) - started)) -eq 2 ] ||
  fail "resumed: $(($(renders held) - started)) segments rendered again, expected 2"
# Its progress lines count the first segment's 60 of the 181 frames as done from the start,
# and the time left is what the rest takes at the rate shown, when there is one.
tr '\r' '\n' < "$WORK/resumed.typescript" |
  sed -n 's/^ *\([0-9.]*\)%  *\([0-9.]*\) fps  \([-0-9]*\):\([-0-9]*\) left  (3 segments).*/\1 \2 \3 \4/p' \
    > "$WORK/progress"
[ -s "$WORK/progress" ] || { cat "$WORK/resumed.typescript" >&2; fail "resumed: no progress line"; }
# (The share and the rate are rounded to a tenth as shown.)
awk '$1 < 33.1 || $1 > 100 || ($2 == 0) != ($3 == "-") { bad = 1 }
  $2 > 0 { left = (181 - $1 * 1.81) / $2; shown = $3 * 60 + $4; slack = 1 + left / 10 }
  $2 > 0 && (shown < left - slack || shown > left + slack) { bad = 1 }
  END { exit bad }' "$WORK/progress" ||
  fail "resumed: progress lines out of range: $(paste -sd, "$WORK/progress")"
echo "render_slurm: interrupted after the first segment, its tasks cancelled, resumed: the same frames ($(wc -l < "$WORK/progress") progress lines)"

queue_empty || fail "tasks left in the queue: $(squeue -h)"
echo "render_slurm: ok"
