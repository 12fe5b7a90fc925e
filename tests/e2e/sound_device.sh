# A sound device that fails mid-run, as an unplugged one does, or that goes silent: the
# picture plays on without sound, one message says so, and the demo ends as usual, status
# 0, without waiting at shutdown for an audio thread that never ends. The window opens with
# -batch: a headless run opens no sound device.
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
echo "sound_device: ok"
