#!/usr/bin/env bash
# Installs the Debian packages the demo needs. With no argument, what building the demo with
# its data and playing it need (scripts/play.sh, and scripts/render-segments.sh over GNU
# parallel); with --tests, also what the tests, the benchmarks, the checks and the packages
# need (scripts/build.sh without --demo, and so scripts/test.sh): among them dpkg-dev's
# dpkg-shlibdeps and file for the Debian package's Depends, lintian, appstream and diffoscope
# to check the packages, and munge, slurmctld, slurmd and slurm-client for a Slurm cluster of
# the tests' own.
# Usage: scripts/install-deps.sh [--tests]
# Safe to run again: packages already present are skipped without touching apt.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libglfw3-dev libepoxy-dev libfltk1.3-dev portaudio19-dev libstb-dev libassimp-dev
  libvorbis-dev fonts-comfortaa
  ffmpeg x11-utils libgl1-mesa-dri libegl-mesa0
  parallel rsync
)
case ${1:-} in
  "") ;;
  --tests)
    packages+=(
      libgtest-dev libbenchmark-dev
      xvfb xauth xdotool mesa-utils
      glslang-tools pngcheck assimp-utils sox alsa-utils
      clang libclang-rt-14-dev clang-format
      dpkg-dev file lintian desktop-file-utils appstream diffoscope
      munge slurmctld slurmd slurm-client
    )
    ;;
  *)
    echo "Usage: scripts/install-deps.sh [--tests]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
