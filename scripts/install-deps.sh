#!/usr/bin/env bash
# Installs the Debian packages that building, playing, testing and packaging the demo need
# (dpkg-dev's dpkg-shlibdeps and file: the Debian package's Depends; lintian, appstream and
# diffoscope check the packages).
# Safe to run again: packages already present are skipped without touching apt.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libglfw3-dev libepoxy-dev libfltk1.3-dev portaudio19-dev libstb-dev libassimp-dev
  libvorbis-dev libgtest-dev libbenchmark-dev
  ffmpeg xvfb xauth xdotool x11-utils mesa-utils libgl1-mesa-dri libegl-mesa0
  glslang-tools pngcheck assimp-utils sox fonts-comfortaa alsa-utils
  parallel rsync
  clang libclang-rt-14-dev clang-format
  dpkg-dev file lintian desktop-file-utils appstream diffoscope
)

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
