#!/usr/bin/env bash
# Saves the lattice scene's key moments as PNGs, to look at what it shows: the beat colours
# on the wall, the pull-back, the swell into depth, the sweep and the wave, the light shafts
# with the credits, and the last frames before the cut to white.
# Usage: scripts/lattice-frames.sh [OUTDIR] [-s WxH]   (OUTDIR defaults to lattice-frames)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-lattice-frames}
shift || true
exec scripts/snapshot.sh "$out" "$@" 53.5 54.5 56.5 58.5 61.0 66.0 70.5 74.0 78.0 82.0 83.93
