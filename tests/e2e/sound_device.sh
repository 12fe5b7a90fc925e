# A sound device that fails mid-run, as an unplugged one does, or that goes silent: the
# picture plays on without sound, one message says so, and the demo ends as usual, status
# 0, without waiting at shutdown for an audio thread that never ends. No sound device at
# all: a capture, which takes its sound from the file, goes on with one warning; a run that
# only plays ends with status 1. The window opens with -batch: a headless run opens no sound
# device.
SCREEN=320x180 source "$(dirname "$0")/lib.sh"

device=${FAILING_SOUND_DEVICE:?the failing sound device from the build}

# name | the device's "stall" setting
rows=("goes away|false" "goes silent|true")

for row in "${rows[@]}"; do
  IFS='|' read -r name stall <<< "$row"
  home="$WORK/$name"
  mkdir -p "$home"
  printf 'pcm_type.velkaro_failing { lib "%s" }\npcm.!default { type velkaro_failing seconds 1 stall %s }\n' \
    "$device" "$stall" > "$home/.asoundrc"
  log="$WORK/$name.log"
  # The lattice's steps come at 53.752 s and then every second or so up to 59.49 s.
  start_command "$log" env HOME="$home" "$VELKARO" -batch -seek 53.3 -until 60
  finish_demo 120
  expect_status 0 "$log"
  message="ERROR: The sound device failed or went away: the demo goes on without sound"
  [ "$(grep -acF "$message" "$log")" -eq 1 ] || { cat "$log" >&2; fail "$name: not one message"; }
  if grep -a '^ERROR:' "$log" | grep -avF "$message"; then fail "$name: other errors (above)"; fi
  # The picture went on: the scene's later steps came after the message, then -until's end.
  after=$(sed -n "/$message/,\$p" "$log" | grep -ac 'Scene step' || true)
  [ "$after" -ge 1 ] || { cat "$log" >&2; fail "$name: no scene step after the device failed"; }
  expect_line "Stopped at" "$log"
  echo "$name: one message, $after scene steps after it, status 0" \
       "($(wc -l < "$log") lines of output in all)"
done
# ALSA's default device is a card that is not there.
home="$WORK/no device"
mkdir -p "$home"
printf 'pcm.!default { type hw card 99 }\n' > "$home/.asoundrc"
video="$WORK/no device.mp4"
# capture | exit status | the one message
rows=("yes|0|WARN:  No sound device (Pa_OpenDefaultStream failed: "
  "no|1|ERROR: Pa_OpenDefaultStream failed: ")
for row in "${rows[@]}"; do
  IFS='|' read -r captured status message <<< "$row"
  capture=()
  [ "$captured" = no ] || capture=(-capture "$video")
  log="$WORK/no device, capture $captured.log"
  start_command "$log" env HOME="$home" "$VELKARO" -batch -seek 30 -until 30.5 "${capture[@]}"
  finish_demo 120
  expect_status "$status" "$log"
  # (The frame-rate warnings of a slow machine aside.)
  messages=$(grep -aE '^(WARN|ERROR):' "$log" | grep -av 'Missed target FPS' || true)
  [ "$(wc -l <<< "$messages")" -eq 1 ] || { cat "$log" >&2; fail "no device, capture $captured: not one message"; }
  expect_line "$message" "$log"
  echo "no device, capture $captured: $messages, status $status"
done
[ "$(video_frames "$video")" -eq 31 ] || fail "the capture without a sound device is not complete"
expect_in_step "the capture without a sound device" "$(sound_lag "$video" 30 0 0.5)"
echo "sound_device: ok"
