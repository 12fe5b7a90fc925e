#!/usr/bin/env bash
# Builds the demo with what an install holds (its data, the icon, the manual page) and makes
# the packages: the Debian package velkaro_<version>_<arch>.deb and the archive
# velkaro-<version>-Linux.tar.gz that runs wherever it is unpacked. Prints their paths.
# The packages are reproducible: the same commit gives the same bytes in any build folder at
# any time. Every file in them carries the time of the last commit (SOURCE_DATE_EPOCH, unless
# the environment sets it already), and they are made under the usual umask whatever the
# caller's, since the modes of the folders an install makes and of the Debian package's
# members come from it. scripts/check-reproducible.sh checks the bytes.
# Usage: scripts/package.sh [build dir]   (the packages go to its packages/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) || {
    echo "package.sh: $PWD is not a git checkout: set SOURCE_DATE_EPOCH to the sources' time" >&2
    exit 1
  }
fi
export SOURCE_DATE_EPOCH
umask 022
scripts/build.sh -t velkaro -t data -t icons -t manual -t changelog "$build"
build=$(cd "$build" && pwd)
cpack --config "$build/CPackConfig.cmake" -B "$build/packages" >/dev/null
ls "$build"/packages/velkaro*.deb "$build"/packages/velkaro*.tar.gz
