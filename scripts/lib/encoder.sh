# How far an encoder has got, read from its log. Sourced by the scripts that watch a
# capture (scripts/render-segments.sh, scripts/memory-run.sh) and by tests/e2e/lib.sh.

# encoded_frames LOG: the number of frames the encoder last reported in LOG (0 before its
# first report). Its status line shares the log and ends in a carriage return.
encoded_frames() {
  local frames
  frames=$(tr '\r' '\n' < "$1" | sed -n 's/^frame= *\([0-9]*\).*/\1/p' | tail -n1)
  echo "${frames:-0}"
}
