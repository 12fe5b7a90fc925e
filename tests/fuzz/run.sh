#!/usr/bin/env bash
# Runs one fuzz target over its corpus folders, then on new inputs for SECONDS.
# Usage: run.sh TARGET SECONDS CORPUS_DIR...
# New inputs that reach new code go to $FUZZ_NEW_INPUTS when set, otherwise to a scratch
# folder, so that a corpus is only read. A crash, a sanitizer report, an input running
# over 10 s or more than 2 GiB of memory fails the run (one process, one core); the input that did it is kept
# under <target's folder>/fuzz-artifacts/.
set -euo pipefail
target=$1 seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
name=$(basename "$target")

# The target's scratch files go here too, so that a run that crashes leaves nothing behind.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
new=${FUZZ_NEW_INPUTS:-$scratch/new}
mkdir -p "$new"
artifacts=$(cd "$(dirname "$target")" && pwd)/fuzz-artifacts
mkdir -p "$artifacts"

options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048
         -print_final_stats=1 -artifact_prefix="$artifacts/$name-")
case $name in
  fuzz_texture|fuzz_sky|fuzz_cloud_layers) options+=(-dict="$here/dict/png.dict") ;;
  fuzz_font) options+=(-dict="$here/dict/truetype.dict") ;;
  fuzz_mesh) options+=(-dict="$here/dict/obj.dict") ;;
  fuzz_music) options+=(-dict="$here/dict/vorbis.dict") ;;
esac

# A corpus folder that is not there (the generated assets not built yet) is left out.
corpora=()
for dir in "$@"; do [ -d "$dir" ] && corpora+=("$dir"); done
# The demo frees nothing it loads (the run ends with the process), so a rejected input
# leaves its file's bytes behind by design: leaks are not faults here. The memory limit
# above still catches anything that grows without bound.
TMPDIR=$scratch ASAN_OPTIONS=detect_leaks=0 "$target" "${options[@]}" "$new" "${corpora[@]}"
