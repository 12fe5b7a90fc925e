#!/usr/bin/env bash
# Renders the demo as K segments in K processes at once, each headless (no display server,
# no sound device), and joins them into VIDEO without re-encoding. Segment i is one
# independent command, `velkaro -headless -size WxH -seek A -until B -capture FILE`, whose
# first frame is a key frame, so the segments could as well run on K machines (see the
# README). The frames have the launcher's default 4x multisampling.
# Usage: scripts/render-segments.sh VIDEO K [WxH [FROM UNTIL]]
#   FROM, UNTIL: the stretch of demo seconds to render (default: the whole demo)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/encoder.sh
video=$1
segments=$2
size=${3:-1280x720}
[ "$segments" -ge 1 ] || { echo "K must be at least 1" >&2; exit 2; }
# The program: VELKARO_BINARY, or the default build's (the project root's link to it).
velkaro=${VELKARO_BINARY:-./velkaro}

# Frames are counted on the capture clock; the demo says how many it has, and how many a second.
read -r frames rate < <("$velkaro" --version |
  sed -n 's/^Length: \([0-9]*\) frames at \([0-9]*\) frames per second.*/\1 \2/p') ||
  { echo "render-segments: $velkaro --version does not give the demo's length" >&2; exit 1; }
from=$(awk -v t="${4:-0}" -v r="$rate" 'BEGIN { printf "%d", t * r + 0.5 }')
end=$frames
[ -z "${5:-}" ] || end=$(awk -v t="$5" -v r="$rate" 'BEGIN { printf "%d", t * r + 1.5 }')

work=$(mktemp -d "${TMPDIR:-/tmp}/velkaro-segments.XXXXXX")
# The joined video is written under a temporary name beside VIDEO and renamed once it is
# complete, so that nothing half-joined ever stands under the final name.
joined=$(mktemp --suffix=".${video##*.}" "$(dirname "$video")/.$(basename "$video").XXXXXX")
pids=()

# Each segment's demo runs in a process group of its own, so that a Ctrl-C on the terminal
# reaches this script alone, which stops them: SIGTERM makes a demo close its video (its
# encoder, in a group of its own too, ends with it); one that does not end is killed.
stop_segments() {
  local pid
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do
    for _ in $(seq 300); do running "$pid" || break; sleep 0.1; done
    kill -KILL -- "-$pid" 2>/dev/null || true
  done
  pids=()
}
# running PGID: whether a process of group PGID is still running (a zombie is not).
running() { ps -e -o pgid=,stat= | awk -v g="$1" '$1 == g && $2 !~ /^Z/ { n++ } END { exit !n }'; }
cleanup() {
  stop_segments
  rm -rf "$work" "$joined"
}
trap cleanup EXIT
# Ctrl-C or SIGTERM: stop and clean up (ignoring repeats meanwhile), then end by the same
# signal so that whoever started this sees that it was interrupted.
interrupted() {
  trap '' INT TERM
  echo "render-segments: interrupted by SIG$1, stopping the segments" >&2
  cleanup
  trap - "$1" EXIT
  kill -"$1" $$
}
trap 'interrupted INT' INT
trap 'interrupted TERM' TERM

# Segment i holds frames first(i) .. first(i + 1) - 1; half a frame either side of a
# boundary keeps the capture clock's rounding out of the choice of frame.
first() { echo $((from + $1 * (end - from) / segments)); }
seconds() { awk -v f="$1" -v r="$rate" 'BEGIN { printf "%.6f", f / r }'; }
for ((i = 0; i < segments; i++)); do
  args=(-seek "$(seconds "$(first "$i").5")")
  if ((i + 1 < segments)) || [ -n "${5:-}" ]; then
    args+=(-until "$(seconds "$(($(first $((i + 1))) - 1)).5")")
  fi
  printf -v part "%s/part%02d.%s" "$work" "$i" "${video##*.}"
  # setsid makes the demo a process group led by the process that $! names (a background
  # job of a script is never a group leader, so setsid does not fork).
  setsid "$velkaro" -headless -size "$size" "${args[@]}" -capture "$part" \
    > "$work/part$i.log" 2>&1 < /dev/null &
  pids+=($!)
  echo "file '$part'" >> "$work/list.txt"
done

# On a terminal, the frames done so far (the encoders report them in their logs).
while [ -t 2 ] && kill -0 "${pids[@]}" 2>/dev/null; do
  done_frames=0
  for ((i = 0; i < segments; i++)); do
    done_frames=$((done_frames + $(encoded_frames "$work/part$i.log")))
  done
  printf '%d of %d frames in %d segments\033[K\r' "$done_frames" $((end - from)) "$segments" >&2
  sleep 2
done
failed=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "Segment $i failed:" >&2
    tail -20 "$work/part$i.log" >&2
    failed=1
  fi
done
pids=()
[ "$failed" -eq 0 ] || exit 1
# Uncompressed frames (.y4m) are rewritten as they are; encoded video is joined as it is.
copy=(-c copy)
[ "${video##*.}" = y4m ] && copy=()
ffmpeg -loglevel error -y -f concat -safe 0 -i "$work/list.txt" "${copy[@]}" "$joined"
mv -f "$joined" "$video"
