#!/usr/bin/env bash
# What an engine of scripts/render-segments.sh costs a segment, apart from its frames: the
# same render of 320 frames in 8 and in 32 segments, two at a time, over GNU parallel here,
# over ssh (tests/support/standin-ssh.sh standing in for two hosts on this machine: no
# network, so the cost of GNU parallel's connections, transfers and returns alone) and as a
# Slurm job array on a one-node cluster of 2 CPUs of its own (tests/support/slurm-cluster.sh,
# one CPU a task). The program is a stand-in that writes each segment's frames at once (tiny
# ones, by ffmpeg), so that the wall time is what the engine does: planning, starting and
# checking every segment, following them, joining. Its slope from 8 to 32 segments, times
# the two slots, is what a segment holds a slot for beyond its own rendering.
# Usage: bench/render_engines.sh [RUNS]   (as root, as a Slurm node's daemon runs; default
# 3 runs, the engines taking turns)
set -euo pipefail
set -m # every daemon and host stand-in a process group of its own
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-3}
[ "$(id -u)" -eq 0 ] || { echo "render_engines: run as root (a Slurm node's daemon)" >&2; exit 1; }
velkaro=${VELKARO_BINARY:-$root/velkaro}
velkaro=$(realpath -e "$velkaro")
work=$(mktemp -d)
source "$root/tests/support/slurm-cluster.sh"
trap 'slurm_cluster_stop; rm -rf "$work"' EXIT

# The stand-in: the build of the program under test; a segment's frames, counted from its
# -seek and -until (half a frame either side of its first and last), made at once.
mkdir -p "$work/demo"
cat > "$work/demo/velkaro" << EOF
#!/bin/bash
[ "\$1" != --info ] || exec $velkaro --info
while [ \$# -gt 0 ]; do
  case \$1 in
    -seek) seek=\$2 ;;
    -until) until=\$2 ;;
    -capture) file=\$2 ;;
  esac
  shift
done
frames=\$(awk -v s="\$seek" -v u="\$until" 'BEGIN { printf "%d", (u - s) * 60 + 1.5 }')
exec ffmpeg -v error -f lavfi -i color=s=16x16:r=60 -frames:v "\$frames" -y "\$file"
EOF
chmod +x "$work/demo/velkaro"
export STANDIN_HOSTS=$work/hosts PARALLEL_SSH=$root/tests/support/standin-ssh.sh
mkdir -p "$STANDIN_HOSTS"/{one,two}
cp -r "$work/demo" "$STANDIN_HOSTS/one/"
cp -r "$work/demo" "$STANDIN_HOSTS/two/"
printf '1/one\n1/two\n' > "$work/hosts.txt"
slurm_cluster_start "$work/cluster" node 2

# 22.4 s to 27.7 s: 320 frames, 40 or 10 a segment.
stretch=(--from 22.4 --until 27.7166)
# render ENGINE SEGMENTS: the wall time, in seconds, of the render on ENGINE.
render() {
  local engine=() start
  case $1 in
    parallel) engine=(--segments "$2") ;;
    ssh) engine=(--hosts "$work/hosts.txt" --remote-dir demo --segments "$2") ;;
    slurm) engine=(--slurm --cpus-per-task 1 --remote-dir "$work/demo" --segments "$2") ;;
  esac
  start=$EPOCHREALTIME
  VELKARO_BINARY=$work/demo/velkaro "$root/scripts/render-segments.sh" "${engine[@]}" \
    "${stretch[@]}" "$work/out.y4m" 2> "$work/render.log" ||
    { cat "$work/render.log" >&2; exit 1; }
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }'
  rm -f "$work/out.y4m"
}

printf '%-9s %10s %10s %22s\n' engine "8 segments" "32" "a segment holds a slot"
for _ in $(seq "$runs"); do
  for engine in parallel ssh slurm; do
    eight=$(render "$engine" 8)
    many=$(render "$engine" 32)
    printf '%-9s %9ss %9ss %21ss\n' "$engine" "$eight" "$many" \
      "$(awk -v a="$eight" -v b="$many" 'BEGIN { printf "%.2f", (b - a) / 24 * 2 }')"
  done
done
