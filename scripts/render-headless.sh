#!/usr/bin/env bash
# Runs inside a virtual display: starts the demo with capture on and accepts the launcher
# with its defaults, as a person would press Run.
set -euo pipefail
video=$1
./velkaro -capture "$video" &
demo=$!
for _ in $(seq 100); do
  window=$(xdotool search --name '^Velkaro \(Lumenfest 2015\)$' 2>/dev/null | head -n1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "${window:-}" ] || { echo "The launcher did not appear" >&2; kill $demo; exit 1; }
sleep 0.3
# Run has the keyboard focus.
xdotool windowfocus --sync "$window" key space
wait $demo
