#!/usr/bin/env bash
# Builds the demo with what an install holds (its data, the icon, the manual page) and makes
# the packages: the Debian package velkaro_<version>_<arch>.deb and the archive
# velkaro-<version>-Linux.tar.gz that runs wherever it is unpacked. Prints their paths.
# Usage: scripts/package.sh [build dir]   (the packages go to its packages/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
scripts/build.sh -t velkaro -t data -t icons -t manual -t changelog "$build"
cpack --config "$build/CPackConfig.cmake" -B "$PWD/$build/packages" >/dev/null
ls "$PWD/$build"/packages/velkaro*.deb "$PWD/$build"/packages/velkaro*.tar.gz
