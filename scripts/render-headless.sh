#!/usr/bin/env bash
# Runs inside an X display: starts the demo with capture on and accepts the launcher with
# its defaults, as a person would press Run. Usage: render-headless.sh VIDEO [demo args...]
set -euo pipefail
source "$(dirname "$0")/lib/headless.sh"
video=$1
shift
./velkaro "$@" -capture "$video" &
DEMO_PID=$!
press_on_launcher space || { kill "$DEMO_PID" 2>/dev/null || true; exit 1; }
wait "$DEMO_PID"
