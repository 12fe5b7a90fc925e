# The capture's formats and options on the pictures: a PNG sequence and a lossless .mkv
# (FFV1) hold the same frames, RGB byte for byte, and the .y4m holds them converted to YUV
# 4:4:4 as ffmpeg converts by default; -fps 30 gives a 30 fps video of the frames' count; a
# lower -crf gives a larger file of the same moment; a headless capture without -size and
# -samples gives the frames of -size 1280x720 -samples 4, the defaults the README promises.
source "$(dirname "$0")/lib.sh"

# capture LOG ARGUMENT...: a headless capture that must succeed.
capture() {
  local log=$1
  shift
  start_demo "$log" -headless "$@"
  finish_demo 180
  expect_status 0 "$log"
}

# The lattice's beat at 53.3 s (frame 3198), seven frames.
stretch=(-size 256x144 -seek 53.3 -until 53.4 -silent)
mkdir -p "$WORK/frames"
capture "$WORK/png.log" "${stretch[@]}" -capture "$WORK/frames/f%05d.png"
capture "$WORK/ffv1.log" "${stretch[@]}" -lossless -capture "$WORK/master.mkv"
capture "$WORK/y4m.log" "${stretch[@]}" -capture "$WORK/frames.y4m"
pictures=(-start_number 3198)
frame_hashes "$WORK/frames/f%05d.png" "${pictures[@]}" > "$WORK/png.md5"
[ "$(wc -l < "$WORK/png.md5")" -eq 7 ] || fail "$(wc -l < "$WORK/png.md5") pictures from f03198.png, expected 7"
ffmpeg -v error -i "file:$WORK/master.mkv" -pix_fmt rgb24 -f framemd5 - | grep -v '^#' |
  awk -F', *' '{ print $NF }' | cmp -s - "$WORK/png.md5" || fail "the FFV1 frames are not the PNG pictures"
ffmpeg -v error "${pictures[@]}" -i "file:$WORK/frames/f%05d.png" -pix_fmt yuv444p -f framemd5 - |
  grep -v '^#' | awk -F', *' '{ print $NF }' > "$WORK/png444.md5"
frame_hashes "$WORK/frames.y4m" | cmp -s - "$WORK/png444.md5" ||
  fail "the .y4m frames are not the PNG pictures converted to YUV 4:4:4"
echo "PNG, FFV1 and .y4m: the same 7 frames"

# One second at 30 frames per second: 31 frames, from 10 s to 11 s.
second=(-size 256x144 -fps 30 -seek 10 -until 11 -silent)
capture "$WORK/crf23.log" "${second[@]}" -capture "$WORK/crf23.mp4"
capture "$WORK/crf18.log" "${second[@]}" -crf 18 -capture "$WORK/crf18.mp4"
for crf in 23 18; do
  info=$(ffprobe -v error -select_streams v:0 -count_packets \
    -show_entries stream=r_frame_rate,nb_read_packets -of csv=p=0 "$WORK/crf$crf.mp4")
  [ "$info" = "30/1,31" ] || fail "crf $crf: $info, expected 30/1,31 (rate, frames)"
done
small=$(stat -c %s "$WORK/crf23.mp4") large=$(stat -c %s "$WORK/crf18.mp4")
echo "-fps 30: 31 frames at 30/1; -crf 18: $large bytes, the default 23: $small bytes"
[ "$large" -gt "$small" ] || fail "-crf 18 did not give a larger file than the default"

capture "$WORK/default.log" -seek 70 -until 70 -capture "$WORK/default.y4m"
capture "$WORK/promised.log" -size 1280x720 -samples 4 -seek 70 -until 70 -capture "$WORK/promised.y4m"
frame_hashes "$WORK/default.y4m" | cmp -s - <(frame_hashes "$WORK/promised.y4m") ||
  fail "the headless defaults are not -size 1280x720 -samples 4"
[ "$(ffprobe -v error -show_entries stream=width,height -of csv=p=0:s=x "$WORK/default.y4m")" = 1280x720 ] ||
  fail "the headless default size is not 1280x720"
echo "capture_formats: ok"
