#!/usr/bin/env bash
# Runs inside an X display: starts the demo with capture on and accepts the launcher with
# its defaults, as a person would press Run. Usage: render-headless.sh VIDEO [demo args...]
set -euo pipefail
video=$1
shift
./velkaro "$@" -capture "$video" &
demo=$!
window=""
for _ in $(seq 1200); do
  window=$(xdotool search --onlyvisible --name '^Velkaro \(Lumenfest 2015\)$' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "The launcher did not appear" >&2; kill $demo; exit 1; }
sleep 0.3
# Run has the keyboard focus.
xdotool mousemove --window "$window" 20 20 windowfocus --sync "$window" key space
wait $demo
