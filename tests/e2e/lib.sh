# Shared helpers for the end-to-end tests: run the real demo binary under the test's
# X display and drive its launcher as a person would. Sourced, not run.
# With SCREEN=WxH set, the test re-runs itself on a virtual display of that size: the
# launcher offers the screen's mode, so that is the size the demo draws and captures at.
set -euo pipefail

if [ -n "${SCREEN:-}" ] && [ "${E2E_SCREEN:-}" != "$SCREEN" ]; then
  E2E_SCREEN=$SCREEN exec xvfb-run -a -s "-screen 0 ${SCREEN}x24 -noreset" bash "$0" "$@"
fi

ROOT=$(pwd)
WORK=$(mktemp -d)
# E2E_KEEP=1 keeps the logs and videos for a look afterwards.
if [ -n "${E2E_KEEP:-}" ]; then
  trap 'echo "kept $WORK" >&2' EXIT
else
  trap 'rm -rf "$WORK"' EXIT
fi
LAUNCHER_TITLE='^Velkaro \(Lumenfest 2015\)$'

fail() { echo "FAIL: $*" >&2; exit 1; }

# A null sound sink unless the test made its own.
export HOME=${HOME_FOR_TESTS:-$("$ROOT/scripts/sound-sink.sh")}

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

# wait_for_window TITLE_PATTERN WHAT: prints the id of the first visible window whose name
# matches, polling for up to two minutes; on a timeout lists the display's windows.
wait_for_window() {
  local window=""
  for _ in $(seq 1200); do
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && { echo "$window"; return 0; }
    sleep 0.1
  done
  echo "Windows on the display:" >&2
  xdotool search --name '.' getwindowname %@ >&2 2>/dev/null || true
  fail "$2 did not appear"
}

# wait_for_launcher: prints the launcher's window id once it is mapped.
wait_for_launcher() { wait_for_window "$LAUNCHER_TITLE" "the launcher"; }

# press_on_launcher KEY: types KEY into the launcher (Run has the focus, so space runs).
press_on_launcher() {
  local window
  window=$(wait_for_launcher)
  sleep 0.3
  xdotool mousemove --window "$window" 20 20 windowfocus --sync "$window" key "$1"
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
demo_window() { wait_for_window '^Velkaro$' "the demo window"; }

# press_on_demo KEY: types KEY into the demo window once it is up.
press_on_demo() {
  local window
  window=$(demo_window)
  xdotool mousemove --window "$window" 20 20 windowfocus --sync "$window" key "$1"
}

# close_demo: clicks the demo window's close box.
close_demo() { "${CLOSE_WINDOW:?the close_window helper from the build}" "$(demo_window)"; }

# wait_for_line TEXT LOG TIMEOUT: waits until LOG holds a line containing TEXT.
wait_for_line() {
  for _ in $(seq $(($3 * 10))); do
    grep -qF -- "$1" "$2" && return 0
    kill -0 "$DEMO_PID" 2>/dev/null || break
    sleep 0.1
  done
  cat "$2" >&2
  fail "no line containing: $1"
}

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
