# Shared helpers for the end-to-end tests: run the real demo binary, headless or in a window,
# and where the window or the launcher is what is tested, drive it as a person would.
# Sourced, not run.
# With SCREEN=WxH set, the test re-runs itself on a virtual display of that size of its own:
# the launcher offers the screen's mode, so that is the size the window draws at.
set -euo pipefail

if [ -n "${SCREEN:-}" ] && [ "${E2E_SCREEN:-}" != "$SCREEN" ]; then
  E2E_SCREEN=$SCREEN exec xvfb-run -a -s "-screen 0 ${SCREEN}x24 -noreset" bash "$0" "$@"
fi

# The project's root, for its scripts; tests run in their build folder.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# How far an encoder has got (encoded_frames LOG).
source "$ROOT/scripts/lib/encoder.sh"
WORK=$(mktemp -d)

# Every demo a test starts is a job of its own, and so a process group of its own (its
# encoder makes one more, which ends when the demo does). However the test ends, the groups
# still running are ended with it: a failed test leaves no demo behind.
set -m
DEMO_GROUPS=()
end_demos() {
  local group
  for group in "${DEMO_GROUPS[@]}"; do kill -TERM -- "-$group" 2>/dev/null || true; done
  for group in "${DEMO_GROUPS[@]}"; do
    for _ in $(seq 50); do kill -0 -- "-$group" 2>/dev/null || break; sleep 0.1; done
    kill -KILL -- "-$group" 2>/dev/null || true
  done
}
# on_exit COMMAND...: COMMAND runs when the test ends, however it ends, before its demos are
# ended (a test that starts daemons of its own ends them so).
ON_EXIT=()
on_exit() { ON_EXIT+=("$(printf '%q ' "$@")"); }
end_test() {
  local command
  for command in "${ON_EXIT[@]}"; do eval "$command" || true; done
  end_demos
}
# E2E_KEEP=1 keeps the logs and videos for a look afterwards.
if [ -n "${E2E_KEEP:-}" ]; then
  trap 'end_test; echo "kept $WORK" >&2' EXIT
else
  trap 'end_test; rm -rf "$WORK"' EXIT
fi
fail() { echo "FAIL: $*" >&2; exit 1; }

# A null sound sink unless the test run brought one; made in WORK, it goes with it.
export HOME=${HOME_FOR_TESTS:-$(TMPDIR=$WORK "$ROOT/scripts/sound-sink.sh")}

# The demo binary under test: the one of the build that runs the tests (CTest passes its
# path), which the project's scripts a test runs play too. Its folder is laid out like an
# install: the data/ and glsl/ it reads are beside it.
export VELKARO_BINARY=${VELKARO_BINARY:-$ROOT/build/velkaro}
VELKARO=$VELKARO_BINARY
BUILD_TREE=$(dirname "$(realpath "$VELKARO")")

# start_command LOG COMMAND...: starts COMMAND in the background, output to LOG; sets
# DEMO_PID. COMMAND runs the demo in its own process (a wrapper such as env execs it).
start_command() {
  local log=$1; shift
  "$@" > "$log" 2>&1 < /dev/null &
  DEMO_PID=$!
  DEMO_GROUPS+=("$DEMO_PID")
}

# start_demo LOG ARGS...: starts the demo in the background, output to LOG; sets DEMO_PID.
start_demo() {
  local log=$1; shift
  start_command "$log" "$VELKARO" "$@"
}

# play_stretch LOG VIDEO SEEK UNTIL TIMEOUT: plays the demo headless at 256x144, captured
# into VIDEO, from -seek SEEK to -until UNTIL ("end": to the demo's end); waits for it to
# end and sets DEMO_STATUS.
play_stretch() {
  local log=$1 video=$2 until=$4 limit=$5 range=(-seek "$3")
  [ "$until" = end ] || range+=(-until "$until")
  start_demo "$log" -headless -size 256x144 "${range[@]}" -capture "$video"
  finish_demo "$limit"
}

# finish_demo TIMEOUT: waits for the demo to exit and sets DEMO_STATUS.
finish_demo() {
  local limit=$1 waited=0
  while demo_running; do
    sleep 1
    waited=$((waited + 1))
    [ "$waited" -lt "$limit" ] || fail "the demo did not end within ${limit}s"
  done
  set +e
  wait "$DEMO_PID"
  DEMO_STATUS=$?
  set -e
  local group kept=()
  for group in "${DEMO_GROUPS[@]}"; do [ "$group" = "$DEMO_PID" ] || kept+=("$group"); done
  DEMO_GROUPS=("${kept[@]}")
}

expect_status() { [ "$DEMO_STATUS" -eq "$1" ] || { cat "$2" >&2; fail "exit status $DEMO_STATUS, expected $1"; }; }
expect_line() { grep -qF -- "$1" "$2" || { cat "$2" >&2; fail "no line containing: $1"; }; }

# demo_running: whether the demo (DEMO_PID) is still there; not once it has ended, before
# it is waited for.
demo_running() {
  local state
  state=$(ps -o stat= -p "$DEMO_PID" 2>/dev/null | tr -d ' ') || return 1
  [[ $state != Z* ]]
}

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

# eventually TIMEOUT COMMAND...: polls COMMAND until it succeeds, for TIMEOUT seconds at
# most (status 1 then), whether or not a demo runs.
eventually() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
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

# frame_hashes FILE [FFMPEG INPUT OPTION...]: one checksum per frame of a video (or of a
# picture sequence's pattern, given its -start_number), in order.
frame_hashes() {
  ffmpeg -v error "${@:2}" -i "file:$1" -f framemd5 - | grep -v '^#' | awk -F', *' '{ print $NF }'
}

# --- The sound of a capture ---

SOUNDTRACK=$BUILD_TREE/data/dither3.ogg
SOUND_RATE=""
# Reads the soundtrack's sample rate into SOUND_RATE, once.
read_sound_rate() {
  [ -n "$SOUND_RATE" ] ||
    SOUND_RATE=$(ffprobe -v error -select_streams a:0 -show_entries stream=sample_rate -of csv=p=0 "$SOUNDTRACK")
}

# decode_sound FILE: decodes FILE's sound into $WORK/sound.f32 (mono 32-bit float at the
# soundtrack's rate, SOUND_RATE, read beforehand) as a player plays it beside the pictures, and prints where
# the first picture's time falls in it, in seconds: a container that keeps the encoder's
# priming samples (Matroska with AAC) starts its pictures later by as much. A .wav is the
# sound of the pictures beside it, from their first.
decode_sound() {
  local file=$1 video audio
  video=$(ffprobe -v error -select_streams v:0 -show_entries stream=start_time -of csv=p=0 "file:$file")
  audio=$(ffprobe -v error -select_streams a:0 -show_entries stream=start_time -of csv=p=0 "file:$file")
  [ -n "$audio" ] || fail "$file holds no sound"
  ffmpeg -v error -y -i "file:$file" -map 0:a:0 -ac 1 -ar "$SOUND_RATE" -f f32le "$WORK/sound.f32"
  awk -v v="${video:-0}" -v a="$audio" 'BEGIN { print (v == "N/A" ? 0 : v) - (a == "N/A" ? 0 : a) }'
}

# sound_seconds FILE: how long FILE's sound lasts from its first picture.
sound_seconds() {
  local start
  read_sound_rate
  start=$(decode_sound "$1")
  awk -v b="$(stat -c %s "$WORK/sound.f32")" -v r="$SOUND_RATE" -v s="$start" 'BEGIN { print b / 4 / r - s }'
}

# sound_lag FILE FROM AT LENGTH: where LENGTH seconds of FILE's sound, from AT seconds after
# its first picture, lie in the soundtrack, FROM being the demo time of that picture: prints
# "LAG_SAMPLES LAG_SECONDS CORRELATION" (sound_lag, lags up to 0.1 s either way); in step,
# the lag is 0.
sound_lag() {
  local file=$1 from=$2 at=$3 length=$4 start
  read_sound_rate
  start=$(decode_sound "$file")
  [ -s "$WORK/soundtrack.f32" ] || ffmpeg -v error -i "$SOUNDTRACK" -ac 1 -f f32le "$WORK/soundtrack.f32"
  "${SOUND_LAG:?the sound_lag helper from the build}" "$WORK/soundtrack.f32" \
    "$(awk -v f="$from" -v a="$at" 'BEGIN { print f + a }')" "$WORK/sound.f32" \
    "$(awk -v s="$start" -v a="$at" 'BEGIN { print s + a }')" "$length" 0.1 "$SOUND_RATE"
}

# expect_in_step WHAT LAG...: the output of sound_lag shows the sound in step: within 2 ms
# (the promise is a frame; what goes wrong, a seek's time taken for its frame's or the AAC
# encoder's priming left in, is 10 to 25 ms) and clearly the soundtrack (correlation over
# 0.9; the encoders keep it over 0.95).
expect_in_step() {
  local what=$1 samples seconds correlation
  read -r samples seconds correlation <<< "${*:2}"
  echo "$what: the sound lies $samples samples ($seconds s) from the soundtrack, correlation $correlation"
  awk -v s="$seconds" -v c="$correlation" 'BEGIN { exit !(s <= 0.002 && s >= -0.002 && c > 0.9) }' ||
    fail "$what: the sound is not in step with the pictures"
}

# --- A person at the screen (tests with SCREEN set) ---

# Seconds to wait for a window to appear, or for the launcher to take a key: a loaded
# machine may take a minute or more to start the demo. VELKARO_PATIENCE overrides it.
PATIENCE=${VELKARO_PATIENCE:-120}
LAUNCHER_TITLE='^Velkaro \(Lumenfest 2015\)$'
DEMO_TITLE='^Velkaro$'

# visible_window TITLE_PATTERN: prints the id of the demo's (DEMO_PID's) first mapped
# window whose name matches, if it has one. Windows are found by their process, never by
# their name alone: a window of an earlier demo never takes this one's keys.
visible_window() {
  xdotool search --all --onlyvisible --pid "$DEMO_PID" --name "$1" 2>/dev/null | head -n1 || true
}

# wait_for_window TITLE_PATTERN WHAT: prints the id of the demo's first mapped window whose
# name matches, once there is one; after PATIENCE seconds lists the display's windows instead.
wait_for_window() {
  local window deadline=$((SECONDS + PATIENCE))
  while :; do
    window=$(visible_window "$1")
    [ -z "$window" ] || break
    if ! demo_running; then
      echo "$2 did not appear: the demo has ended" >&2
      return 1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "$2 did not appear within ${PATIENCE}s. Windows on the display:" >&2
      xdotool search --name '.' getwindowname %@ >&2 2>/dev/null || true
      return 1
    fi
    sleep 0.1
  done
  echo "$window"
}

# press_in_window WINDOW KEY: moves the pointer over WINDOW, focuses it and types KEY.
press_in_window() { xdotool mousemove --window "$1" 20 20 windowfocus --sync "$1" key "$2"; }

# press_on_launcher KEY: waits for the launcher and types KEY into it (Run has the focus, so
# space runs; Escape cancels). A key typed before the dialog takes input is lost, so, as a
# person would, it is typed again every few seconds until the dialog has done its work: the
# demo window is up or the demo has ended. (The launcher's window may stay on the display
# while the demo plays, unmapped only when the process ends.)
press_on_launcher() {
  local window deadline
  window=$(wait_for_window "$LAUNCHER_TITLE" "The launcher") || fail "no launcher"
  deadline=$((SECONDS + PATIENCE))
  while [ "$SECONDS" -lt "$deadline" ]; do
    press_in_window "$window" "$1" 2>/dev/null || true
    for _ in $(seq 30); do
      launcher_done && return 0
      sleep 0.1
    done
  done
  fail "the launcher did not take the key $1 within ${PATIENCE}s"
}
launcher_done() {
  ! demo_running || [ -z "$(visible_window "$LAUNCHER_TITLE")" ] ||
    [ -n "$(visible_window "$DEMO_TITLE")" ]
}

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
