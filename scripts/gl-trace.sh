#!/usr/bin/env bash
# What the demo hands to GL, measured from outside with apitrace (Debian's GL call tracer):
# the bytes of every array, index and picture upload (glBufferData, glBufferSubData,
# glTexImage*, glTexSubImage*: the data each call is given) frame by frame, and the GL objects
# made and deleted during the run.
# It traces `PROGRAM -batch -size WxH -samples 0 -seek FROM -until UNTIL -capture ...` in a
# window on a virtual display of its own (apitrace follows GLX; the encoder is left
# untraced), so it needs xvfb-run and apitrace.
# Prints one line a frame, its demo time and its bytes (the first frame also holds all that
# start-up uploaded), then lines starting with '#': the objects made and deleted, by kind.
# Usage: scripts/gl-trace.sh [-p PROGRAM] [-s WxH] [-l] [-k TRACE] FROM UNTIL
#   -p PROGRAM  the demo to trace (default ./velkaro); it reads the data/ and glsl/ beside it
#   -s WxH      the frame size (default 320x180: the uploads do not depend on it)
#   -l          the low-quality bridge
#   -k TRACE    keeps the trace in TRACE (for apitrace dump or replay)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$root/velkaro
size=320x180
low=()
keep=""
while getopts "p:s:lk:" option; do
  case $option in
    p) program=$OPTARG ;;
    s) size=$OPTARG ;;
    l) low=(-lowq) ;;
    k) keep=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 2 ] || { echo "usage: $0 [-p PROGRAM] [-s WxH] [-l] [-k TRACE] FROM UNTIL" >&2; exit 2; }
from=$1 until=$2
program=$(realpath "$program")

work=$(mktemp -d)
# The traced run is a job of its own, so a process group of its own (xvfb-run, its display,
# the demo and its encoder): however this script ends, the group ends with it.
set -m
run=""
stop_run() {
  [ -n "$run" ] || return 0
  kill -TERM -- "-$run" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 -- "-$run" 2>/dev/null || break; sleep 0.1; done
  kill -KILL -- "-$run" 2>/dev/null || true
}
trap 'stop_run; rm -rf "$work"' EXIT

# apitrace traces every program the demo starts too; the encoder runs untraced, or its trace
# would overwrite the demo's.
mkdir "$work/bin"
# shellcheck disable=SC2016 # "$@" is the wrapper's own
printf '#!/bin/sh\nunset LD_PRELOAD\nexec %s "$@"\n' "$(command -v ffmpeg)" > "$work/bin/ffmpeg"
chmod +x "$work/bin/ffmpeg"
trace=${keep:-$work/run.trace}
HOME=$("$root/scripts/sound-sink.sh") PATH="$work/bin:$PATH" \
  xvfb-run -a -s "-screen 0 ${size}x24 -noreset" \
  apitrace trace -o "$trace" "$program" -batch -size "$size" -samples 0 "${low[@]}" \
  -seek "$from" -until "$until" -capture "$work/frames.y4m" > "$work/log" 2>&1 < /dev/null &
run=$!
status=0
wait "$run" || status=$?
run=""
[ "$status" -eq 0 ] || { tail -20 "$work/log" >&2; echo "gl-trace: the traced run failed ($status)" >&2; exit 1; }

# A frame ends as the capture reads it back; the first is the one -seek landed on.
first=$(grep -ao 'Seeked to [0-9.]*' "$work/log" | cut -d' ' -f3 || true)
apitrace dump --color=never \
  --grep='^gl(BufferData|BufferSubData|TexImage|TexSubImage|Gen|Create|Delete|ReadPixels)' \
  "$trace" | awk -v first="${first:-0}" '
  # The bytes a call hands over: its data blob (a NULL pointer hands nothing).
  function blob(line) { return match(line, /blob\([0-9]+\)/) ? substr(line, RSTART + 5, RLENGTH - 6) : 0 }
  # The names in "&5" or "{5, 6}" after the first "= " of the argument list, 0s left out.
  function names(list, kind, table,   n, parts, i) {
    gsub(/[&{} ]/, "", list)
    n = split(list, parts, ",")
    for (i = 1; i <= n; i++) if (parts[i] + 0 > 0) { table[kind]++ ; seen[kind] = 1 }
  }
  { sub(/^[0-9]+ /, "") }
  /^glReadPixels/ { printf "%.6f %d\n", first + frame / 60, bytes; frame++; bytes = 0; next }
  /^gl(BufferData|BufferSubData|TexImage|TexSubImage)/ { bytes += blob($0); next }
  /^glGen[A-Za-z]+\(n = / {
    kind = $0; sub(/^glGen/, "", kind); sub(/\(.*/, "", kind)
    list = $0; sub(/.*, [a-zA-Z]+ = /, "", list); sub(/\)$/, "", list)
    names(list, kind, made); next
  }
  /^glDelete[A-Za-z]+\(n = / {
    kind = $0; sub(/^glDelete/, "", kind); sub(/\(.*/, "", kind)
    list = $0; sub(/.*, [a-zA-Z]+ = /, "", list); sub(/\)$/, "", list)
    names(list, kind, deleted); next
  }
  /^glCreate(Shader|Program)\(/ {
    kind = $0; sub(/^glCreate/, "", kind); sub(/\(.*/, "", kind); kind = kind "s"
    name = $0; sub(/.* = /, "", name)
    if (name + 0 > 0) { made[kind]++; seen[kind] = 1 }
    next
  }
  /^glDelete(Shader|Program)\(/ {
    kind = $0; sub(/^glDelete/, "", kind); sub(/\(.*/, "", kind); kind = kind "s"
    name = $0; sub(/.* = /, "", name); sub(/\)$/, "", name)
    if (name + 0 > 0) { deleted[kind]++; seen[kind] = 1 }
    next
  }
  END {
    printf "# GL objects made / deleted:"
    for (kind in seen) printf " %s %d / %d;", kind, made[kind], deleted[kind]
    printf "\n"
  }'
