# A captured run from the launcher's Run button, ended by Escape, into a file whose name
# means something to a shell: status 0 and a complete 60 fps video at the window's size.
# It starts in another folder than the project's: the demo finds its files beside itself.
SCREEN=1280x720 source "$(dirname "$0")/lib.sh"

name="$WORK/dir with blanks/it's; \$(touch pwned) -x.mp4"
mkdir -p "$WORK/dir with blanks"
cd "$WORK"
# The lattice scene starts quickly and draws cheaply, so a few seconds give many frames.
start_demo "$WORK/run.log" 2 -capture "$name"
cd "$ROOT"
press_on_launcher space
# Frames go to the encoder: a few more than the test asks for below.
wait_for_frames 30 "$WORK/run.log" 300
press_on_demo Escape
finish_demo 120
expect_status 0 "$WORK/run.log"
[ ! -e "$WORK/pwned" ] || fail "the file name was run as a command"
expect_line "Will capture to $name" "$WORK/run.log"

[ -s "$name" ] || fail "no video written"
info=$(ffprobe -v error -select_streams v:0 -count_frames \
  -show_entries stream=width,height,r_frame_rate,nb_read_frames -of default=nw=1 "$name")
echo "$info"
grep -qx "width=1280" <<< "$info" || fail "video width"
grep -qx "height=720" <<< "$info" || fail "video height"
grep -qx "r_frame_rate=60/1" <<< "$info" || fail "video frame rate"
frames=$(sed -n 's/^nb_read_frames=//p' <<< "$info")
[ "$frames" -gt 10 ] || fail "only $frames frames decoded"
echo "capture_run: ok"
