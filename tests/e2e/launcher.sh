# The launcher: Escape closes it and the program ends quietly with status 0, before any
# window or sound opens.
SCREEN=1280x720 source "$(dirname "$0")/lib.sh"

start_demo "$WORK/cancel.log"
press_on_launcher Escape
finish_demo 20
expect_status 0 "$WORK/cancel.log"
if grep -q "GL Version" "$WORK/cancel.log"; then fail "the demo window opened after Escape"; fi
echo "launcher: ok"
