# Start-up failures end with their message and status 1 (bad asset files: bad_inputs.sh).
source "$(dirname "$0")/lib.sh"

# A start scene outside 0..3 is refused after the window and scenes exist.
for arg in 4 -1; do
  start_demo "$WORK/scene.log" "$arg"
  press_on_launcher space
  finish_demo 120
  expect_status 1 "$WORK/scene.log"
  expect_line "ERROR: Invalid scene ID, $arg" "$WORK/scene.log"
done

# An encoder that exits at once: the first frame cannot be written.
mkdir -p "$WORK/bin"
printf '#!/bin/sh\nexit 0\n' > "$WORK/bin/ffmpeg"
chmod +x "$WORK/bin/ffmpeg"
PATH="$WORK/bin:$PATH" start_demo "$WORK/encoder.log" -capture "$WORK/never.mp4"
press_on_launcher space
finish_demo 120
expect_status 1 "$WORK/encoder.log"
expect_line "ERROR: Failed to write to capture pipe!" "$WORK/encoder.log"

# -capture without a file name.
start_demo "$WORK/noname.log" -capture
press_on_launcher space
finish_demo 60
expect_status 1 "$WORK/noname.log"
expect_line "ERROR: Argument -capture must be followed by the filename" "$WORK/noname.log"
echo "bad_start: ok"
