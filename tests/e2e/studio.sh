# Studio mode in a real window, driven by keys as its user drives it. Paused, the window
# holds its frame and nothing reaches the sound device, moves included; resumed, the music
# plays from the frame shown, to the sample. Steps and moves, forward and back, land on the
# frames of a headless capture of the same stretch. A shader edited while the demo runs
# changes the picture; a broken one keeps the picture, logs its file and line and shows
# them, and the demo goes on; fixing it brings the change back. A loop goes from its end's
# frame to its start's, stepping and playing, and the commands R prints render its frames.
# A saved frame is the capture's, without the overlay. The free camera changes the picture
# and leaves the scene's camera as it was. -studio with -capture or -headless is refused.
SCREEN=256x144 source "$(dirname "$0")/lib.sh"

for refused in "-headless -capture $WORK/refused.mp4" "-batch -capture $WORK/refused.mp4"; do
  # shellcheck disable=SC2086 # the options are words
  start_demo "$WORK/refused.log" -studio $refused
  finish_demo 60
  expect_status 1 "$WORK/refused.log"
  expect_line "-studio does not go with -capture or -headless" "$WORK/refused.log"
  [ ! -e "$WORK/refused.mp4" ] || fail "a refused studio run wrote $WORK/refused.mp4"
done

# The demo reads a data folder of its own, whose shaders the test edits.
run=$WORK/run
mkdir "$run"
ln -s "$BUILD_TREE/data" "$run/data"
cp -r "$ROOT/glsl" "$run/glsl"
shader=$run/glsl/Projector.fragment.glsl
cp "$shader" "$WORK/original.glsl"

# What a run from the beginning shows from 22 s to 27 s, headless at the window's size.
ref_start=22
(VELKARO_DATA=$run "$VELKARO" -headless -size 256x144 -samples 0 -seek $ref_start -until 27 \
  -capture "$WORK/reference.y4m" > "$WORK/reference.log" 2>&1) ||
  { cat "$WORK/reference.log" >&2; fail "the reference capture failed"; }
frame_bytes=$((256 * 144 * 3))

# reference_frame T OUT: the reference's frame at demo time T (a frame's time) as raw YUV.
reference_frame() {
  local k
  k=$(awk -v t="$1" -v s="$ref_start" 'BEGIN { printf "%d", (t - s) * 60 + 0.5 }')
  ffmpeg -v error -i "$WORK/reference.y4m" -vf "select=eq(n\,$k)" -frames:v 1 \
    -pix_fmt yuv444p -f rawvideo -y "$2"
  [ "$(stat -c %s "$2")" -eq "$frame_bytes" ] || fail "no reference frame at $1"
}
# grab OUT: the window's pixels (the whole screen: the window fills it) as raw YUV, as the
# capture turns its frames into YUV.
grab() {
  sleep 0.5  # the last swap reaches the screen
  ffmpeg -v error -f x11grab -video_size 256x144 -i "$DISPLAY" -frames:v 1 -pix_fmt yuv444p \
    -f rawvideo -y "$1"
}
# bottom FILE: its rows below the overlay's band, to compare where no message is drawn.
bottom() { head -c $((256 * 144)) "$1" | tail -c $((256 * 80)) | md5sum; }

# count_lines TEXT: how many lines of the log hold TEXT.
count_lines() { grep -acF -- "$1" "$WORK/studio.log" || true; }
# await N TEXT: waits until the log holds N lines with TEXT; prints the last one.
await() {
  wait_until 120 at_least "$1" "$2" ||
    { cat "$WORK/studio.log" >&2; fail "no line $1 containing \"$2\""; }
  grep -aF -- "$2" "$WORK/studio.log" | tail -n1
}
at_least() { [ "$(count_lines "$2")" -ge "$1" ]; }
# landed LINE: the time a "moved to" or "paused at" line names.
landed() { sed -E 's/.*(moved to|at) ([0-9.]+).*/\2/' <<< "$1"; }

# expect_frame T WHAT: the window shows the reference's frame at T.
expect_frame() {
  grab "$WORK/shown.yuv"
  reference_frame "$1" "$WORK/expected.yuv"
  cmp -s "$WORK/shown.yuv" "$WORK/expected.yuv" || fail "$2: the window does not show the frame at $1"
  echo "$2: the frame at $1"
}

# The sound device records into a file; it takes the music as fast as it is given, so a
# started stream writes the rest of the music at once.
wav=$WORK/played.wav
export HOME
HOME=$(TMPDIR=$WORK "$ROOT/scripts/sound-sink.sh" "$wav")
wav_size() { stat -c %s "$wav" 2>/dev/null || echo 0; }
settled_wav_size() {
  local size previous=-1
  while size=$(wav_size) && [ "$size" != "$previous" ]; do
    previous=$size
    sleep 1
  done
  echo "$size"
}

mkdir "$WORK/shots"
start_command "$WORK/studio.log" env VELKARO_DATA="$run" "$VELKARO" -batch -studio -samples 0 \
  -seek 40 -shots "$WORK/shots"
await 1 "Studio: starting at" > /dev/null
window=$(demo_window)
key() { press_in_window "$window" "$1"; }

# Paused: the frame holds, and nothing more reaches the sound device.
key p
await 1 "Studio: paused at" > /dev/null
played=$(settled_wav_size)
[ "$played" -gt 44 ] || fail "no music was played before the pause"
grab "$WORK/paused1.yuv"
sleep 1
grab "$WORK/paused2.yuv"
cmp -s "$WORK/paused1.yuv" "$WORK/paused2.yuv" || fail "paused, the picture changed within a second"

# Moves while paused, each onto the frame a run from the beginning shows there: the start
# of the second scene (back, so the demo is built again), three steps forward, one back,
# two seconds forward and one back.
# move KEY [TIMES]: types KEY, TIMES times (once by default), and waits for the last move;
# sets t to the time it landed on.
moves=0
move() {
  for _ in $(seq "${2:-1}"); do
    key "$1"
    moves=$((moves + 1))
  done
  t=$(landed "$(await "$moves" "Studio: moved to")")
}
move 2
expect_frame "$t" "the second scene's start (2)"
[ "$t" = 23.050000 ] || fail "the second scene starts at $t, not 23.05"
move period 3
expect_frame "$t" "three steps forward"
[ "$t" = 23.100000 ] || fail "three steps from 23.05 land on $t"
move comma
expect_frame "$t" "a step back"
move Right 2
expect_frame "$t" "two seconds forward"
move Left
expect_frame "$t" "a second back"
[ "$(wav_size)" -eq "$played" ] || fail "paused, the music reached the sound device"

# A shader edited while the demo runs: the projected cubes turn red.
rebuilt=$(count_lines "programs rebuilt, 0 failed")
sed -i 's/^void main() {/void lit() {/' "$shader"
echo 'void main() { lit(); fragColour = vec4(fragColour.r + fragColour.g + fragColour.b, 0.0, 0.0, fragColour.a); }' >> "$shader"
cp "$shader" "$WORK/red.glsl"
await $((rebuilt + 1)) "programs rebuilt, 0 failed" > /dev/null
grab "$WORK/red.yuv"
cmp -s "$WORK/red.yuv" "$WORK/shown.yuv" && fail "the edited shader did not change the picture"
echo "an edited shader changes the picture"

# Broken: the picture stays (below the message), the file and line are logged and the
# demo runs on.
lines=$(wc -l < "$shader")
echo 'this is not glsl' >> "$shader"
await 1 "Shader reload failed: glsl/Projector.fragment.glsl line $((lines + 1)):" > /dev/null
grab "$WORK/broken.yuv"
cmp -s "$WORK/broken.yuv" "$WORK/red.yuv" && fail "the compiler's message is not on the screen"
[ "$(bottom "$WORK/broken.yuv")" = "$(bottom "$WORK/red.yuv")" ] ||
  fail "a broken shader changed the picture"
demo_running || fail "a broken shader ended the demo"
echo "a broken shader keeps the picture and shows its file and line"

# Fixed: the change is back and the message gone; the original shader shows the frame again.
cp "$WORK/red.glsl" "$shader"
await $((rebuilt + 2)) "programs rebuilt, 0 failed" > /dev/null
grab "$WORK/fixed.yuv"
cmp -s "$WORK/fixed.yuv" "$WORK/red.yuv" || fail "the fixed shader does not draw as before"
cp "$WORK/original.glsl" "$shader"
await $((rebuilt + 3)) "programs rebuilt, 0 failed" > /dev/null
expect_frame "$t" "the original shader again"

# Resumed, the music plays from the frame shown: the rest of it, to within the one buffer
# that the device takes whole at the end.
key p
await 1 "Studio: playing at" > /dev/null
rate=$(soxi -r "$BUILD_TREE/data/dither3.ogg")
samples=$(soxi -s "$BUILD_TREE/data/dither3.ogg")
grown=$(($(settled_wav_size) - played))
expected=$(awk -v t="$t" -v r="$rate" -v n="$samples" 'BEGIN { printf "%d", (n - int(t * r + 0.5)) * 8 }')
echo "resumed at $t: $grown bytes of music, $expected from there to the end"
[ "$grown" -ge "$expected" ] && [ "$grown" -le $((expected + 8192 * 8)) ] ||
  fail "resumed at $t, the music played $grown bytes, not the $expected from there on"

# The loop: six frames from a step after the second scene's start, paused.
key p
await 2 "Studio: paused at" > /dev/null
move 2
move period 2
start=$t
key i
move period 5
end=$t
key o
await 2 "Studio: loop from" | grep -qF "(frames 1385 to 1390)" || fail "the loop is not frames 1385 to 1390"
# A step forward from the end's frame goes round to the start's.
key period
looped=$(await 1 "Studio: looped from")
grep -qF "looped from $end to $start" <<< "$looped" || fail "from the loop's end: $looped"
expect_frame "$start" "a step forward from the loop's end"

# R's commands, run with a video beside the test's files (uncompressed, to compare frames),
# give the loop's frames: the reference's from its start to its end.
key r
await 1 "rendered headless or in segments" > /dev/null
commands=$(grep -a -A2 "rendered headless or in segments" "$WORK/studio.log")
headless=$(sed -n 2p <<< "$commands")
segments=$(sed -n 3p <<< "$commands")
first=$(awk -v t="$start" -v s="$ref_start" 'BEGIN { printf "%d", (t - s) * 60 + 0.5 }')
ffmpeg -v error -i "$WORK/reference.y4m" -vf "select=between(n\,$first\,$((first + 5)))" \
  -pix_fmt yuv444p -f rawvideo -y "$WORK/loop.yuv"
for command in "$headless" "$segments"; do
  echo "$command"
  (cd "$ROOT" && eval "${command% *} $WORK/rendered.y4m") > "$WORK/render.log" 2>&1 ||
    { cat "$WORK/render.log" >&2; fail "R's command failed: $command"; }
  ffmpeg -v error -i "$WORK/rendered.y4m" -pix_fmt yuv444p -f rawvideo -y "$WORK/rendered.yuv"
  cmp -s "$WORK/rendered.yuv" "$WORK/loop.yuv" || fail "R's command does not give the loop's frames"
  rm "$WORK/rendered.y4m"
done
echo "R's commands render the loop's six frames"

# Playing goes round the loop, on the reference's frames.
key p
await 3 "Studio: looped from" > /dev/null
key p
paused=$(landed "$(await 3 "Studio: paused at")")
grep -a "Studio: looped from" "$WORK/studio.log" | grep -vqF "looped from $end to $start" &&
  fail "playing, the loop went round elsewhere than from $end to $start"
awk -v p="$paused" -v s="$start" -v e="$end" 'BEGIN { exit !(p >= s && p <= e) }' ||
  fail "playing the loop, it paused at $paused"
expect_frame "$paused" "paused while playing the loop"

# A frame saved with the overlay on the screen: the reference's frame, without the overlay.
key h
key s
shot=$(await 1 "Studio: the frame at" | sed -E 's/.* saved as ([^ ]+).*/\1/')
[ "$(dirname "$shot")" = "$WORK/shots" ] || fail "the frame was saved as $shot"
ffmpeg -v error -i "$shot" -pix_fmt yuv444p -f rawvideo -y "$WORK/shot.yuv"
reference_frame "$paused" "$WORK/expected.yuv"
cmp -s "$WORK/shot.yuv" "$WORK/expected.yuv" || fail "the saved frame is not the capture's at $paused"
echo "the frame saved at $paused is the capture's"
key h

# The free camera: flown and turned, it changes the picture; the arrows move no time, a step
# does; back, the scene's camera is where it always was.
key l
key f
await 1 "Studio: free camera from" > /dev/null
xdotool keydown Up sleep 0.5 keyup Up
xdotool mousemove --window "$window" 100 70 mousedown 1 mousemove --window "$window" 140 60 mouseup 1
key Right
move period
grab "$WORK/flown.yuv"
reference_frame "$t" "$WORK/expected.yuv"
cmp -s "$WORK/flown.yuv" "$WORK/expected.yuv" && fail "the free camera did not change the picture"
[ "$(count_lines "Studio: moved to")" -eq "$moves" ] || fail "with the free camera, Right moved the time"
key c
await 1 "Studio: the free camera at $t" > /dev/null
pose=$(await 1 "path.add(")
echo "$pose"
[[ $pose == "path.add("*", 0.0001, [](double, Camera& c) { c.position = Vec4("*"); });" ]] ||
  fail "C printed no camera path line: $pose"
key f
await 1 "Studio: the scene's camera again" > /dev/null
expect_frame "$t" "the scene's camera after a flight"

key Escape
finish_demo 120
expect_status 0 "$WORK/studio.log"
echo "studio: ok"
