# On a 4:3 screen the picture is a 16:9 band across the full width with black bars above
# and below it, whatever colour the scene clears to (the lattice clears to dark colours).
# -batch opens the window full screen in the screen's mode, as the launcher does by default.
SCREEN=320x240 source "$(dirname "$0")/lib.sh"

video="$WORK/run.mkv"
# The frames up to 0.6 s, however long they take to draw.
start_demo "$WORK/run.log" 2 -batch -until 0.6 -capture "$video"
finish_demo 300
expect_status 0 "$WORK/run.log"

# mean_grey FILTER: the mean brightness (0..255) of frame 30 (0.5 s) after FILTER.
mean_grey() {
  ffmpeg -v error -i "$video" -vf "select=eq(n\,30),$1,format=gray" -frames:v 1 \
    -f rawvideo - | od -An -v -tu1 | tr -s ' ' '\n' | grep -v '^$' |
    awk '{ s += $1 } END { if (NR == 0) exit 1; printf "%.1f", s / NR }' ||
    fail "no frame 30 in the video"
}
# The band is 320x180 at y = 30.
top=$(mean_grey "crop=320:30:0:0")
bottom=$(mean_grey "crop=320:30:0:210")
band=$(mean_grey "crop=320:180:0:30")
echo "mean grey: top bar $top, band $band, bottom bar $bottom"
awk -v t="$top" -v b="$bottom" 'BEGIN { exit !(t < 2 && b < 2) }' || fail "the bars are not black"
awk -v m="$band" 'BEGIN { exit !(m > 20) }' || fail "the band shows no picture"
echo "letterbox: ok"
