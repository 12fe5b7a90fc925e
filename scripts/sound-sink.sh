#!/usr/bin/env bash
# Prints a HOME folder whose .asoundrc makes ALSA's default device a null sink, for
# machines without a sound card. With an argument, the sink records into that WAV file.
# The folder is made under TMPDIR (default /tmp); the caller removes it when done.
set -euo pipefail
home=$(mktemp -d)
if [ $# -ge 1 ]; then
  cat > "$home/.asoundrc" <<ASOUND
pcm.!default {
  type file
  slave.pcm "null"
  file "$1"
  format "wav"
}
ASOUND
else
  printf 'pcm.!default {\n  type null\n}\n' > "$home/.asoundrc"
fi
echo "$home"
