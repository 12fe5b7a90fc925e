# Start-up failures after the options were read end with their message and status 1 (bad
# options: command_line.sh; bad asset files: bad_inputs.sh).
source "$(dirname "$0")/lib.sh"

# A start scene outside 0..3 is refused after the context and scenes exist; a number
# beyond int stays out of range instead of wrapping around to a valid scene.
for case in "4|4" "-1|-1" "4294967298|2147483647"; do
  arg=${case%|*}
  start_demo "$WORK/scene.log" "$arg" -headless -size 256x144 -capture "$WORK/scene.y4m"
  finish_demo 120
  expect_status 1 "$WORK/scene.log"
  expect_line "ERROR: Invalid scene ID, ${case#*|}" "$WORK/scene.log"
done

# An encoder that exits at once: the first frame cannot be written.
mkdir -p "$WORK/bin"
printf '#!/bin/sh\nexit 0\n' > "$WORK/bin/ffmpeg"
chmod +x "$WORK/bin/ffmpeg"
PATH="$WORK/bin:$PATH" start_demo "$WORK/encoder.log" -headless -size 256x144 \
  -capture "$WORK/never.mp4"
finish_demo 120
expect_status 1 "$WORK/encoder.log"
expect_line "ERROR: Failed to write to capture pipe!" "$WORK/encoder.log"
echo "bad_start: ok"
