# Ctrl-C and SIGTERM. A capturing demo ends after the frame it is drawing: the video holds
# every frame drawn, the last log line says so, and the exit status is the signal's (130,
# 143). Headless rendering in segments, and scripts/play.sh around it, stop every segment,
# leave no temporary file, no process and nothing under the final name, keep the finished
# segments for the same command to go on with, and end by the signal too. Ctrl-C is sent as a terminal sends it: SIGINT to the whole foreground job
# (lib.sh starts every job in a process group of its own with SIGINT at its default action,
# as an interactive shell does).
source "$(dirname "$0")/lib.sh"

# send SIGNAL TARGET: SIGINT goes to the whole job, SIGTERM to its first process alone.
send() {
  case $1 in
    INT) kill -INT -- "-$DEMO_PID" ;;
    TERM) kill -TERM "$DEMO_PID" ;;
  esac
}

# signal | exit status
rows=("INT|130" "TERM|143")

for row in "${rows[@]}"; do
  IFS='|' read -r signal status <<< "$row"
  video="$WORK/demo-$signal.mp4"
  log="$WORK/demo-$signal.log"
  start_demo "$log" -headless -size 256x144 -seek 53.3 -capture "$video"
  wait_for_frames 10 "$log" 120
  send "$signal"
  finish_demo 120
  expect_status "$status" "$log"
  # The encoder's progress shares the log and ends in carriage returns.
  last=$(tr '\r' '\n' < "$log" | grep -av '^$' | tail -n1)
  pattern="^WARN:  Interrupted by SIG$signal at ([0-9.]+): the video holds every frame before it "
  [[ $last =~ $pattern ]] || { cat "$log" >&2; fail "last log line: $last"; }
  first=$(grep -ao 'Seeked to [0-9.]*' "$log" | cut -d' ' -f3)
  drawn=$(awk -v a="${BASH_REMATCH[1]}" -v f="$first" 'BEGIN { printf "%d", (a - f) * 60 + 0.5 }')
  frames=$(expect_complete_video "$video")
  [ "$frames" -eq "$drawn" ] || fail "SIG$signal: $frames frames in the video, $drawn drawn"
  echo "demo, SIG$signal: status $status, all $frames frames drawn are in the video"
done

# segments_drawing FOLDER: whether every segment in a render's work folder has its encoder
# writing frames.
segments_drawing() {
  local logs=("$1"/part*.log)
  [ -e "${logs[0]}" ] || return 1
  for part in "${logs[@]}"; do grep -aq 'frame=' "$part" || return 1; done
}

# interrupt_rendering NAME SEGMENTS SIGNAL STATUS COMMAND...: starts COMMAND with its
# temporary files in a folder of their own, interrupts it once every segment in its work
# folder SEGMENTS draws, and checks that it stops cleanly: no process and no temporary file
# left, the work folder kept for the same command to go on with.
interrupt_rendering() {
  local name=$1 segments=$2 signal=$3 status=$4 log="$WORK/$1-$3.log" tmp="$WORK/tmp-$1-$3"
  shift 4
  mkdir -p "$tmp"
  start_command "$log" env TMPDIR="$tmp" "$@"
  wait_until 180 segments_drawing "$segments" ||
    { cat "$log" >&2; fail "$name: the segments did not start drawing"; }
  send "$signal"
  finish_demo 120
  expect_status "$status" "$log"
  expect_line "render-segments: interrupted by SIG" "$log"
  expect_line "render-segments: the finished segments are kept in $segments" "$log"
  [ -f "$segments/jobs.log" ] || fail "$name, SIG$signal: the job log was not kept"
  [ -z "$(ls -A "$tmp")" ] || fail "$name, SIG$signal: left in the temporary folder: $(ls -A "$tmp")"
  if pgrep -af "$segments" >&2; then fail "$name, SIG$signal: processes left running (above)"; fi
  echo "$name, SIG$signal: status $status, stopped and cleaned up"
}

for row in "${rows[@]}"; do
  IFS='|' read -r signal status <<< "$row"
  interrupt_rendering render-segments "$WORK/segments.mp4.segments" "$signal" "$status" \
    "$ROOT/scripts/render-segments.sh" --segments 2 --size 256x144 --from 53.3 --until 63 \
    "$WORK/segments.mp4"
  if ls -A "$WORK" | grep '^\.\?segments\.mp4$'; then
    fail "render-segments, SIG$signal: a video was left"
  fi
  rm -rf "$WORK/segments.mp4.segments"
done

# scripts/play.sh without a display, playing the program under test into a folder of the
# test's: a video that stood there before stays as it was, and the finished segments it keeps
# are left for the same command to go on with.
out="$WORK/out"
mkdir -p "$out"
echo "an earlier video" > "$out/velkaro.mp4"
interrupt_rendering play "$out/velkaro.mp4.segments" INT 130 \
  env -u DISPLAY VELKARO_SEGMENTS=2 VELKARO_OUT="$out" "$ROOT/scripts/play.sh"
[ "$(cat "$out/velkaro.mp4")" = "an earlier video" ] || fail "play: $out/velkaro.mp4 changed"
if ls -A "$out" | grep '^\.velkaro.*\.mp4$'; then fail "play: temporary videos left in $out"; fi
echo "signals: ok"
