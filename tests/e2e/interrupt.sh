# Interruptions while capturing: Escape and the window's close box in every scene end the
# demo with status 0 and a complete video; an encoder that goes away mid-run ends it with
# the capture error and status 1. Rendering on a terminal shows progress on standard error
# and leaves the log on standard output as it is. The windows open with -batch: the keys
# and the close box are what is tested here, the launcher in launcher.sh.
SCREEN=320x180 source "$(dirname "$0")/lib.sh"

for scene in 0 1 2 3; do
  for way in escape close; do
    video="$WORK/scene$scene-$way.mp4"
    log="$WORK/scene$scene-$way.log"
    start_demo "$log" "$scene" -batch -capture "$video"
    # Space logs the clock from inside the frame loop: frames are being drawn.
    press_on_demo space
    wait_for_line "INFO:  Time:" "$log" 120
    wait_for_frames 10 "$log" 120
    case $way in
      escape) press_on_demo Escape ;;
      close) close_demo ;;
    esac
    finish_demo 120
    expect_status 0 "$log"
    frames=$(expect_complete_video "$video")
    echo "scene $scene, $way: status 0, $frames frames"
  done
done

# On a terminal: the status line goes to standard error (the terminal), the log to a file.
log="$WORK/terminal.log"
progress='[0-9.]+%  +[0-9.]+ fps  [0-9]+:[0-9]{2} left'
# -f: the typescript is written as the terminal receives it, not when it ends.
start_command /dev/null script -qfec \
  "'$VELKARO' 3 -headless -size 320x180 -until 4 -capture '$WORK/terminal.mp4' > '$log'" \
  "$WORK/terminal.txt"
finish_demo 120
grep -qE "$progress" "$WORK/terminal.txt" ||
  { cat -v "$WORK/terminal.txt" >&2; fail "no progress on the terminal"; }
expect_status 0 "$log"
if grep -qE 'fps|frame=' "$log"; then cat "$log" >&2; fail "progress in the log"; fi
expect_complete_video "$WORK/terminal.mp4" > /dev/null

# An encoder that takes about 40 frames and then goes away.
mkdir -p "$WORK/bin"
printf '#!/bin/sh\nhead -c %d > /dev/null\n' $((320 * 180 * 4 * 40)) > "$WORK/bin/ffmpeg"
chmod +x "$WORK/bin/ffmpeg"
PATH="$WORK/bin:$PATH" start_demo "$WORK/vanish.log" -headless -size 320x180 \
  -capture "$WORK/vanish.mp4"
finish_demo 120
expect_status 1 "$WORK/vanish.log"
expect_line "Scene step 0 @" "$WORK/vanish.log"
expect_line "ERROR: Failed to write to capture pipe!" "$WORK/vanish.log"
echo "interrupt: ok"
