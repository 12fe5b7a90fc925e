# shellcheck shell=bash
# How far an encoder has got, read from its log, and how many frames a video holds. Sourced
# by the scripts that watch a capture (scripts/render-segment.sh, whose copy in a render's
# work folder carries these written in, scripts/render-segments.sh, scripts/memory-run.sh)
# and by tests/e2e/lib.sh.

# encoded_frames LOG: the number of frames the encoder last reported in LOG (0 before its
# first report). Its status line shares the log and ends in a carriage return.
encoded_frames() {
  local frames
  frames=$(tr '\r' '\n' < "$1" | sed -n 's/^frame= *\([0-9]*\).*/\1/p' | tail -n1)
  echo "${frames:-0}"
}

# video_frames FILE: the number of frames in a video file, counted from its packets without
# decoding them; 0 when it is missing or unreadable (an encoder that did not finish it). For
# a picture sequence's pattern (frames/f%05d.png), the pictures its folder holds.
video_frames() {
  local frames
  if [[ $1 == *%*d.png ]]; then
    local name=${1##*/}
    find "$(dirname "$1")" -maxdepth 1 -name "${name%%\%*}[0-9]*${name#*%*d}" 2> /dev/null | wc -l
    return 0
  fi
  frames=$(ffprobe -v error -select_streams v:0 -count_packets \
    -show_entries stream=nb_read_packets -of csv=p=0 "file:$1" 2> /dev/null) || frames=0
  echo "${frames:-0}"
}
