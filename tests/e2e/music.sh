# The music really reaches the default sound device: an ALSA file sink records what the
# demo played, and it is not silence.
source "$(dirname "$0")/lib.sh"

wav="$WORK/played.wav"
export HOME
HOME=$("$ROOT/scripts/sound-sink.sh" "$wav")
start_demo "$WORK/run.log"
press_on_launcher space
sleep 4
# Escape ends the demo after the current frame, with status 0.
press_on_demo Escape
finish_demo 120
expect_status 0 "$WORK/run.log"
[ -s "$wav" ] || fail "nothing was played"
stats=$(sox "$wav" -n stat 2>&1)
echo "$stats"
rms=$(awk '/RMS     amplitude/ {print $3}' <<< "$stats")
awk -v r="$rms" 'BEGIN { exit !(r > 0.01) }' || fail "the recording is silent (RMS $rms)"
echo "music: ok"
