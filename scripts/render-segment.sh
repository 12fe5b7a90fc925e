#!/usr/bin/env bash
# Renders one segment of a render that scripts/render-segments.sh planned, wherever an engine
# runs it: GNU parallel on this machine or on another over ssh, a task of a Slurm job array,
# a pod of a Kubernetes Indexed Job. It needs bash, ffmpeg and the demo, nothing else of the
# project: the render's work folder holds a copy of it with the helpers it sources written in.
#
# Usage: render-segment.sh PLAN [INDEX]
#   PLAN   the render's plan, VIDEO.segments/plan; the segment's file and the demo's log are
#          written beside it
#   INDEX  the segment, from 0 (default: SLURM_ARRAY_TASK_ID, or else JOB_COMPLETION_INDEX)
# The demo is VELKARO_BINARY, or else velkaro on the PATH. Its build must be the plan's: with
# another, or none, the segment is refused (status 3) before anything is drawn, and the
# message naming the node and both builds is also added to the file "refused" beside PLAN.
# While the demo draws, "FILE FRAMES-ENCODED" goes to standard output every second. A segment
# whose file already holds all its frames is not rendered again; one that ends without all
# of them fails (status 1), saying why on standard error. SIGINT or SIGTERM stops the demo,
# which closes its file after the frame it draws, and then ends this by the signal.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR
declare -F video_frames > /dev/null || source "$(dirname "${BASH_SOURCE[0]}")/lib/encoder.sh"

usage() {
  sed -n '/^# Usage:/,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0" >&2
  exit 2
}
if [ $# -lt 1 ] || [ $# -gt 2 ]; then usage; fi
plan=$1
index=${2:-${SLURM_ARRAY_TASK_ID:-${JOB_COMPLETION_INDEX:-}}}
[[ $index =~ ^[0-9]+$ ]] || usage
[ -r "$plan" ] || {
  echo "render-segment: cannot read the plan $plan from $(pwd) on $(hostname): the folder of" \
    "the video must be visible on every node, at the same path" >&2
  exit 1
}
folder=$(cd "$(dirname "$plan")" && pwd)
value() { sed -n "s/^$1=//p" "$plan"; }
read -r first last seek until part < <(value "segment.$index") || {
  echo "render-segment: $plan has no segment $index" >&2
  exit 2
}
frames=$((last - first + 1))
read -ra demo_arguments <<< "$(value arguments)"
range=(-seek "$seek")
[ "$until" = end ] || range+=(-until "$until")
output=$folder/$part
log=${output%.*}.log
mkdir -p "$(dirname "$output")"
# The node's name as its engine knows it, for the messages.
node=${SLURMD_NODENAME:-${PARALLEL_SSHLOGIN:-:}}
[ "$node" != : ] || node=$(hostname)

if [ "$(video_frames "$output")" -eq "$frames" ]; then
  echo "$part $frames"
  exit 0
fi

program=${VELKARO_BINARY:-velkaro}
planned=$(value build)
built=$("$program" --info 2> /dev/null | sed -n 's/^build=//p') || true
if [ "${built:-none}" != "$planned" ]; then
  message="node $node runs build ${built:-none} ($program), the render build $planned:"
  message+=" every node must run the same build"
  echo "render-segment: $message" >&2
  echo "$message" >> "$folder/refused"
  exit 3
fi

demo=""
# shellcheck disable=SC2317 # run by the traps below
stop() {
  trap '' INT TERM
  [ -z "$demo" ] || { kill -TERM "$demo" 2> /dev/null; wait "$demo" || true; }
  trap - "$1"
  kill -"$1" $$
}
trap 'stop INT' INT
trap 'stop TERM' TERM

: > "$log"
"$program" -headless "${demo_arguments[@]}" "${range[@]}" -capture "$output" > "$log" 2>&1 < /dev/null &
demo=$!
# A tenth of a second from the demo's end to the check of its file, whatever it took.
while kill -0 "$demo" 2> /dev/null; do
  echo "$part $(encoded_frames "$log")"
  for _ in {1..10}; do kill -0 "$demo" 2> /dev/null || break; sleep 0.1; done
done
status=0
wait "$demo" || status=$?
demo=""
got=$(video_frames "$output")
echo "$part $got"
[ "$status" -eq 0 ] && [ "$got" -eq "$frames" ] && exit 0
{
  echo "render-segment: segment $index (frames $first to $last) failed on $node (exit status" \
    "$status, $got of $frames frames):"
  tr '\r' '\n' < "$log" | grep -av '^$' | tail -n 8
} >&2
exit 1
