#!/usr/bin/env bash
# The built soundtrack's integrated loudness (EBU R128, measured by ffmpeg) is -16 … -12 LUFS.
set -euo pipefail
# The soundtrack beside the program under test, in its build folder.
file=$(dirname "$(realpath "${VELKARO_BINARY:?the program under test}")")/data/dither3.ogg
if [ ! -f "$file" ]; then
    echo "missing $file: build the data target first" >&2
    exit 1
fi
# The summary's "I:" line comes last; the running per-frame lines carry no line-leading "I:".
lufs=$(ffmpeg -hide_banner -nostats -i "$file" -af ebur128 -f null - 2>&1 |
    awk '$1 == "I:" { value = $2 } END { print value }')
if [ -z "$lufs" ]; then
    echo "ffmpeg reported no integrated loudness for $file" >&2
    exit 1
fi
echo "integrated loudness: $lufs LUFS"
awk -v l="$lufs" 'BEGIN { exit !(l >= -16 && l <= -12) }' || {
    echo "loudness $lufs LUFS is outside -16 … -12 LUFS" >&2
    exit 1
}
