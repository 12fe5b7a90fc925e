# The music really reaches the default sound device: an ALSA file sink records what the
# demo played, and it is not silence. The window opens with -batch, since the launcher is
# not what is tested here; a headless run opens no sound device.
SCREEN=320x180 source "$(dirname "$0")/lib.sh"

wav="$WORK/played.wav"
export HOME
HOME=$(TMPDIR=$WORK "$ROOT/scripts/sound-sink.sh" "$wav")

# recorded_at_least SECONDS: whether the recording holds that much sound (the header's byte
# rate, at offset 28, says how many bytes a second takes).
recorded_at_least() {
  [ -s "$wav" ] || return 1
  local rate
  rate=$(od -An -tu4 -j28 -N4 "$wav" | tr -d ' ')
  [ "${rate:-0}" -gt 0 ] && [ "$(stat -c %s "$wav")" -ge $((44 + $1 * rate)) ]
}

start_demo "$WORK/run.log" -batch
# Four seconds of the music, which is not silent by then.
wait_until 120 recorded_at_least 4 || { cat "$WORK/run.log" >&2; fail "less than 4 s recorded"; }
# Escape ends the demo after the current frame, with status 0.
press_on_demo Escape
finish_demo 120
expect_status 0 "$WORK/run.log"
[ -s "$wav" ] || fail "nothing was played"
stats=$(sox "$wav" -n stat 2>&1)
echo "$stats"
rms=$(awk '/RMS     amplitude/ {print $3}' <<< "$stats")
awk -v r="$rms" 'BEGIN { exit !(r > 0.01) }' || fail "the recording is silent (RMS $rms)"

# On the wall clock the first frame comes after its demo time: with -until at that very
# time it is still drawn, and only then does the demo end.
start_demo "$WORK/until.log" -batch -seek 5 -until 5
finish_demo 120
expect_status 0 "$WORK/until.log"
expect_line "as -until 5 asks (frames drawn: 1)" "$WORK/until.log"
echo "music: ok"
