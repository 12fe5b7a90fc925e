# Start-up failures end with their message and status 1 (bad asset files: bad_inputs.sh).
source "$(dirname "$0")/lib.sh"

# A start scene outside 0..3 is refused after the window and scenes exist; a number
# beyond int stays out of range instead of wrapping around to a valid scene.
for case in "4|4" "-1|-1" "4294967298|2147483647"; do
  arg=${case%|*}
  start_demo "$WORK/scene.log" "$arg"
  press_on_launcher space
  finish_demo 120
  expect_status 1 "$WORK/scene.log"
  expect_line "ERROR: Invalid scene ID, ${case#*|}" "$WORK/scene.log"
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

# Malformed options end the program before any window opens: no launcher to answer.
# The list is read on its own descriptor: the demo inherits standard input.
while IFS='|' read -r -u 3 args message; do
  read -ra words <<< "$args"
  start_demo "$WORK/options.log" "${words[@]}"
  finish_demo 30
  expect_status 1 "$WORK/options.log"
  expect_line "ERROR: $message" "$WORK/options.log"
done 3<<'CASES'
-capture|Argument -capture must be followed by the filename
-seek|Argument -seek must be followed by a time in seconds
-seek -3|Invalid -seek time "-3": expected seconds from 0 to 145.47
-seek 1:30|Invalid -seek time "1:30"
-seek 200|Invalid -seek time "200"
-seek 60 -until 30|Invalid -until time 30: it is before the -seek time 60
CASES
echo "bad_start: ok"
