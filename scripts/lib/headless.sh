# Plays the demo with nobody in front of it: finds its windows and types into them with
# xdotool as a person would, and reads how far the encoder has got. Sourced by
# scripts/render-headless.sh, the scripts around it and tests/e2e/lib.sh; needs an X display.
# The functions report a failure on standard error and return 1; they never exit. When
# DEMO_PID is set, a wait ends as soon as that process has ended.

# Seconds to wait for a window to appear, or for the launcher to take a key: a loaded
# machine may take a minute or more to start the demo. VELKARO_PATIENCE overrides it.
PATIENCE=${VELKARO_PATIENCE:-120}
LAUNCHER_TITLE='^Velkaro \(Lumenfest 2015\)$'
DEMO_TITLE='^Velkaro$'

# visible_window TITLE_PATTERN: prints the id of the first mapped window whose name
# matches, if there is one.
visible_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true; }

# demo_running: whether the process DEMO_PID names, if any, is still there.
demo_running() { [ -z "${DEMO_PID:-}" ] || kill -0 "$DEMO_PID" 2>/dev/null; }

# wait_for_window TITLE_PATTERN WHAT: prints the id of the first mapped window whose name
# matches, once there is one; after PATIENCE seconds lists the display's windows instead.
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
  window=$(wait_for_window "$LAUNCHER_TITLE" "The launcher") || return 1
  deadline=$((SECONDS + PATIENCE))
  while [ "$SECONDS" -lt "$deadline" ]; do
    press_in_window "$window" "$1" 2>/dev/null || true
    for _ in $(seq 30); do
      launcher_done && return 0
      sleep 0.1
    done
  done
  echo "The launcher did not take the key $1 within ${PATIENCE}s" >&2
  return 1
}
launcher_done() {
  ! demo_running || [ -z "$(visible_window "$LAUNCHER_TITLE")" ] ||
    [ -n "$(visible_window "$DEMO_TITLE")" ]
}

# encoded_frames LOG: the number of frames the encoder last reported in LOG (0 before its
# first report). Its status line shares the log and ends in a carriage return.
encoded_frames() {
  local frames
  frames=$(tr '\r' '\n' < "$1" | sed -n 's/^frame= *\([0-9]*\).*/\1/p' | tail -n1)
  echo "${frames:-0}"
}
