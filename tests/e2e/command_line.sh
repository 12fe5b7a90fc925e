# The command line on its own. --help, --version and --info answer with status 0, --version
# and --info with the demo's length at the rate asked. A bad value ends the program with one
# clear message and status 1 before anything starts: no encoder is started and no output
# file is left. The table holds every kind of bad value, an EGL that cannot give a 3.2 core
# context among them (Mesa told to offer 3.1 at most).
source "$(dirname "$0")/lib.sh"

"$VELKARO" --help > "$WORK/help.txt" || fail "--help: status $?"
for word in "Usage: velkaro" -capture -seek -until -batch -headless -size -samples -lowq \
  -studio -shots --version Keys: Files: "Exit status:"; do
  grep -qF -- "$word" "$WORK/help.txt" || { cat "$WORK/help.txt" >&2; fail "--help: no $word"; }
done
"$VELKARO" -h | cmp -s - "$WORK/help.txt" || fail "-h is not --help"
version=$("$VELKARO" --version) || fail "--version: status $?"
echo "$version"
grep -qE '^velkaro [0-9]+\.[0-9]+\.[0-9]+$' <<< "$version" || fail "--version: no version"
grep -qE '^Build: [0-9a-f]{64}$' <<< "$version" || fail "--version: no build id"
grep -qE '^Length: [0-9]+ frames at 60 frames per second, from 0 to [0-9.]+ s$' \
  <<< "$version" || fail "--version: no length"
# 145.4667 s: the frame at 4364/30 s is the last.
"$VELKARO" --version -fps 30 | grep -qx 'Length: 4365 frames at 30 frames per second, from 0 to 145.4667 s' ||
  fail "--version -fps 30: $("$VELKARO" --version -fps 30 | tail -n1)"
# --info says the same for scripts, one key=value a line, and the data folder it reads: the
# program's own; empty when no folder is complete, which is no error there.
info=$("$VELKARO" --info) || fail "--info: status $?"
echo "$info"
expected=$(sed -n -e 's/^velkaro /version=/p' -e 's/^Build: /build=/p' \
  -e 's/^Length: \([0-9]*\) frames at \([0-9]*\) .* to \([0-9.]*\) s$/fps=\2\nframes=\1\nlength=\3/p' \
  <<< "$version")
[ "$info" = "$expected"$'\n'"data=$BUILD_TREE"$'\n'"music=$BUILD_TREE/data/dither3.ogg" ] ||
  fail "--info does not say what --version says"
VELKARO_DATA=$WORK/nothing "$VELKARO" --info | grep -qx 'data=' || fail "--info: a data folder in $WORK/nothing"
VELKARO_DATA=$WORK/nothing "$VELKARO" --info | grep -qx 'music=' || fail "--info: a soundtrack in $WORK/nothing"
"$VELKARO" --info -fps 30 | grep -qx 'frames=4365' || fail "--info -fps 30: not 4365 frames"

# An encoder that says when it is started.
mkdir -p "$WORK/bin"
printf '#!/bin/sh\ntouch "%s/encoder-started"\ncat > /dev/null\n' "$WORK" > "$WORK/bin/ffmpeg"
chmod +x "$WORK/bin/ffmpeg"
# environment | arguments (OUT: the video, DIR: a folder for it) | message. Read on its own
# descriptor: the demo inherits standard input.
while IFS='|' read -r -u 3 environment arguments message; do
  arguments=${arguments//OUT/$WORK/out.mp4}
  arguments=${arguments//DIR/$WORK}
  message=${message//DIR/$WORK}
  read -ra words <<< "$arguments"
  rm -f "$WORK/out.mp4" "$WORK/encoder-started"
  start_command "$WORK/bad.log" env PATH="$WORK/bin:$PATH" $environment "$VELKARO" "${words[@]}"
  finish_demo 60
  expect_status 1 "$WORK/bad.log"
  expect_line "ERROR: $message" "$WORK/bad.log"
  [ "$(grep -c '^ERROR' "$WORK/bad.log")" -eq 1 ] || { cat "$WORK/bad.log" >&2; fail "$arguments: not one message"; }
  [ ! -e "$WORK/encoder-started" ] || fail "$arguments: an encoder was started"
  left=$(find "$WORK" -maxdepth 1 \( -name 'out.*' -o -name '*.png' -o -name '*.wav' \))
  [ -z "$left" ] || fail "$arguments: a file was left: $left"
  echo "${environment:+$environment }velkaro $arguments: $(grep '^ERROR' "$WORK/bad.log")"
done 3<<'CASES'
|-batch -size 0x0|Invalid -size "0x0": expected WIDTHxHEIGHT in pixels, even numbers from 16 to 8192
|-batch -size 12|Invalid -size "12"
|-headless -size 99999x99999 -capture OUT|Invalid -size "99999x99999"
|-headless -size 1280x -capture OUT|Invalid -size "1280x"
|-headless -samples 3 -capture OUT|Invalid -samples "3": expected 0, 2, 4 or 8
|-headless|-headless needs -capture FILE
|-headless -capture OUT -frobnicate|Unknown option "-frobnicate"
|-batch 2|Unexpected argument "2"
|-lowq -capture OUT|-size, -samples and -lowq choose what the launcher would
|-headless -capture OUT -shots /tmp|-shots names where the studio's S key saves the frame: it needs -studio
MESA_GL_VERSION_OVERRIDE=3.1|-headless -capture OUT|Cannot create an OpenGL 3.2 core context without a display (EGL, surfaceless): eglCreateContext failed with EGL_BAD_MATCH
|-capture|Argument -capture must be followed by the filename
|-seek|Argument -seek must be followed by a time in seconds
|-seek -3 -capture OUT|Invalid -seek time "-3": expected seconds from 0 to 145.47
|-seek 1:30 -capture OUT|Invalid -seek time "1:30"
|-seek 0x10 -capture OUT|Invalid -seek time "0x10"
|-seek 200 -capture OUT|Invalid -seek time "200"
|-seek 60 -until 30 -capture OUT|Invalid -until time 30: it is before the -seek time 60
|-headless -fps 0 -capture OUT|Invalid -fps "0": expected frames per second from 1 to 240
|-headless -fps abc -capture OUT|Invalid -fps "abc"
|-headless -fps 1000 -capture OUT|Invalid -fps "1000"
|-headless -crf 99 -capture OUT|Invalid -crf "99": expected a constant rate factor from 0 to 51
|-headless -crf x -capture OUT|Invalid -crf "x"
|-headless -capture DIR/f.png|Invalid -capture "DIR/f.png": pictures need one frame-number pattern in their name, as in frames/f%05d.png
|-headless -lossless -capture OUT|-lossless writes FFV1 and FLAC into a .mkv file, not into "DIR/out.mp4"
|-headless -lossless -capture DIR/out.mov|-lossless writes FFV1 and FLAC into a .mkv file
|-headless -capture DIR/none/f%05d.png|Cannot write the capture file DIR/none/f%05d.png: No such file or directory
|-batch -fps 30|-fps chooses how -capture encodes: it needs -capture FILE
|-headless -crf 18 -capture DIR/out.mov|-crf chooses how H.264 encodes: "DIR/out.mov" gets ProRes
CASES
echo "command_line: ok"
