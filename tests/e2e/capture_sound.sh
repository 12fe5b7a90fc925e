# The sound in a capture: the soundtrack from the demo time of the first frame, in step with
# the pictures in every format that holds sound (the AAC encoder's priming, Matroska's way
# of keeping it, another rate's frame times, a seek between two frames), lasting as long as
# the pictures; a picture sequence's .wav beside them, named as its first picture; none
# with -silent. Short stretches at a small size.
source "$(dirname "$0")/lib.sh"

mkdir -p "$WORK/frames"
# file | rate | seek | until | the first frame's demo time (the last at or before the seek)
rows=(
  "sound.mp4|60|30|31|30"
  "sound.mkv|60|53.5|54.5|53.5"
  "sound.mov|24|100.15|101.2|100.125"
  "frames/f%05d.png|24|100.15|101.2|100.125"
)
for row in "${rows[@]}"; do
  IFS='|' read -r file rate seek until first <<< "$row"
  start_demo "$WORK/run.log" -headless -size 128x72 -samples 0 -fps "$rate" -seek "$seek" \
    -until "$until" -capture "$WORK/$file"
  finish_demo 120
  expect_status 0 "$WORK/run.log"
  pictures=$(awk -v u="$until" -v f="$first" -v r="$rate" 'BEGIN { printf "%d", (u - f) * r + 1e-6 + 1 }')
  if [ "$file" = "frames/f%05d.png" ]; then
    # Numbered from the first frame's place in the demo: 100.125 s is frame 2403 at 24.
    number=$(awk -v f="$first" -v r="$rate" 'BEGIN { printf "%05d", f * r + 0.5 }')
    [ "$(find "$WORK/frames" -name 'f*.png' | wc -l)" -eq "$pictures" ] ||
      fail "$(find "$WORK/frames" -name 'f*.png' | wc -l) pictures, expected $pictures"
    [ -f "$WORK/frames/f$number.png" ] || fail "the pictures do not start with f$number.png"
    file=frames/f$number.wav
  else
    [ "$(video_frames "$WORK/$file")" -eq "$pictures" ] || fail "$file: not $pictures frames"
  fi
  duration=$(sound_seconds "$WORK/$file")
  # As long as the pictures, to within an AAC frame (1024 samples, 23 ms).
  awk -v d="$duration" -v n="$pictures" -v r="$rate" 'BEGIN { exit !(d > n / r - 0.024 && d < n / r + 0.024) }' ||
    fail "$file: $duration s of sound for $pictures pictures at $rate frames per second"
  expect_in_step "$file at $rate frames per second from $seek" "$(sound_lag "$WORK/$file" "$first" 0 1)"
done

start_demo "$WORK/silent.log" -headless -size 128x72 -samples 0 -seek 30 -until 30.2 -silent \
  -capture "$WORK/silent.mp4"
finish_demo 120
expect_status 0 "$WORK/silent.log"
[ -z "$(ffprobe -v error -select_streams a -show_entries stream=index -of csv=p=0 "$WORK/silent.mp4")" ] ||
  fail "-silent: the video holds sound"
echo "capture_sound: ok"
