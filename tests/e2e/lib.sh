# Shared helpers for the end-to-end tests: run the real demo binary under the test's
# X display and drive its launcher as a person would. Sourced, not run.
# With SCREEN=WxH set, the test re-runs itself on a virtual display of that size: the
# launcher offers the screen's mode, so that is the size the demo draws and captures at.
set -euo pipefail

if [ -n "${SCREEN:-}" ] && [ "${E2E_SCREEN:-}" != "$SCREEN" ]; then
  E2E_SCREEN=$SCREEN exec xvfb-run -a -s "-screen 0 ${SCREEN}x24 -noreset" bash "$0" "$@"
fi

ROOT=$(pwd)
# Finding the windows and typing into them (press_on_launcher KEY, ...), the way
# scripts/render-headless.sh does.
source "$ROOT/scripts/lib/headless.sh"
WORK=$(mktemp -d)
# E2E_KEEP=1 keeps the logs and videos for a look afterwards.
if [ -n "${E2E_KEEP:-}" ]; then
  trap 'echo "kept $WORK" >&2' EXIT
else
  trap 'rm -rf "$WORK"' EXIT
fi
fail() { echo "FAIL: $*" >&2; exit 1; }

# A null sound sink unless the test run brought one; made in WORK, it goes with it.
export HOME=${HOME_FOR_TESTS:-$(TMPDIR=$WORK "$ROOT/scripts/sound-sink.sh")}

# The demo binary under test: the project's, or another build's (the sanitizer build's).
VELKARO=${VELKARO_BINARY:-$ROOT/velkaro}

# start_command LOG COMMAND...: starts COMMAND in the background, output to LOG; sets DEMO_PID.
start_command() {
  local log=$1; shift
  "$@" > "$log" 2>&1 < /dev/null &
  DEMO_PID=$!
}

# start_demo LOG ARGS...: starts the demo in the background, output to LOG; sets DEMO_PID.
start_demo() {
  local log=$1; shift
  start_command "$log" "$VELKARO" "$@"
}

# play_stretch LOG VIDEO SEEK UNTIL TIMEOUT: plays the demo captured into VIDEO from -seek
# SEEK to -until UNTIL ("end": to the demo's end), from the launcher's Run; waits for it to
# end and sets DEMO_STATUS.
play_stretch() {
  local log=$1 video=$2 until=$4 limit=$5 range=(-seek "$3")
  [ "$until" = end ] || range+=(-until "$until")
  start_demo "$log" "${range[@]}" -capture "$video"
  press_on_launcher space
  finish_demo "$limit"
}

# finish_demo TIMEOUT: waits for the demo to exit and sets DEMO_STATUS.
finish_demo() {
  local limit=$1 waited=0
  while kill -0 "$DEMO_PID" 2>/dev/null; do
    sleep 1
    waited=$((waited + 1))
    if [ "$waited" -ge "$limit" ]; then
      kill -9 "$DEMO_PID" 2>/dev/null || true
      fail "the demo did not end within ${limit}s"
    fi
  done
  set +e
  wait "$DEMO_PID"
  DEMO_STATUS=$?
  set -e
}

expect_status() { [ "$DEMO_STATUS" -eq "$1" ] || { cat "$2" >&2; fail "exit status $DEMO_STATUS, expected $1"; }; }
expect_line() { grep -qF -- "$1" "$2" || { cat "$2" >&2; fail "no line containing: $1"; }; }

# demo_window: prints the demo window's id once it is up.
demo_window() { wait_for_window "$DEMO_TITLE" "The demo window" || fail "no demo window"; }

# press_on_demo KEY: types KEY into the demo window once it is up.
press_on_demo() {
  local window
  window=$(demo_window)
  press_in_window "$window" "$1"
}

# close_demo: clicks the demo window's close box.
close_demo() { "${CLOSE_WINDOW:?the close_window helper from the build}" "$(demo_window)"; }

# wait_until TIMEOUT COMMAND...: polls COMMAND until it succeeds. Fails (status 1) once
# TIMEOUT seconds have passed, or as soon as the demo has ended without COMMAND succeeding.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    if ! demo_running; then "$@"; return; fi
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# wait_for_line TEXT LOG TIMEOUT: waits until LOG holds a line containing TEXT.
wait_for_line() {
  wait_until "$3" grep -aqF -- "$1" "$2" ||
    { cat "$2" >&2; fail "no line containing \"$1\" within $3 s"; }
}

# wait_for_frames COUNT LOG TIMEOUT: waits until the encoder, whose status line shares LOG,
# has taken COUNT frames: the demo is drawing and its video will hold that many at least.
wait_for_frames() {
  wait_until "$3" encoded_at_least "$1" "$2" ||
    { cat "$2" >&2; fail "the encoder did not reach $1 frames within $3 s"; }
}
encoded_at_least() { [ "$(encoded_frames "$2")" -ge "$1" ]; }

# expect_complete_video FILE: the encoder finished the file and every frame decodes.
expect_complete_video() {
  [ -s "$1" ] || fail "no video written to $1"
  local errors frames
  errors=$(ffmpeg -v error -i "$1" -f null - 2>&1) || fail "the video does not decode: $errors"
  [ -z "$errors" ] || fail "decoding errors in $1: $errors"
  frames=$(ffprobe -v error -select_streams v:0 -count_frames \
    -show_entries stream=nb_read_frames -of csv=p=0 "$1")
  [ "${frames:-0}" -gt 0 ] || fail "no frames in $1"
  echo "$frames"
}
