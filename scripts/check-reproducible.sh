#!/usr/bin/env bash
# Checks that the packages are reproducible: builds them again from these sources in a new
# build folder elsewhere (another path, later, under another umask, time zone and locale)
# and compares them byte for byte with PACKAGE... (by default the two that
# scripts/package.sh made in build/packages/). Where the bytes differ, diffoscope says how.
# For a package someone was given: check out the commit it was built from and name it.
# Status 0 when every package is the same, 1 otherwise.
# Usage: scripts/check-reproducible.sh [PACKAGE...]
set -euo pipefail
# The packages by their full paths, before leaving the folder they may be named from.
packages=()
for package in "$@"; do packages+=("$(realpath -m "$package")"); done
cd "$(dirname "$0")/.."
if [ ${#packages[@]} -eq 0 ]; then
  packages=("$PWD"/build/packages/velkaro*.deb "$PWD"/build/packages/velkaro*.tar.gz)
fi
for package in "${packages[@]}"; do
  [ -f "$package" ] || { echo "check-reproducible.sh: no package $package" >&2; exit 1; }
done

again=$(mktemp -d)
trap 'rm -rf "$again"' EXIT
start=$(date +%s)
(umask 077 && TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 scripts/package.sh "$again/build") \
  > "$again/package.log" 2>&1 || { cat "$again/package.log" >&2; exit 1; }
echo "built again in $(($(date +%s) - start)) s"

status=0
for package in "${packages[@]}"; do
  name=$(basename "$package")
  made=$again/build/packages/$name
  if [ ! -f "$made" ]; then
    echo "DIFFERENT: these sources make no $name, but: $(cd "$again/build/packages" && ls velkaro*)"
    status=1
  elif cmp -s "$package" "$made"; then
    echo "same bytes: $name ($(stat -c %s "$package") bytes)"
  else
    echo "DIFFERENT: $name"
    if command -v diffoscope > /dev/null; then
      diffoscope --text - "$package" "$made" || true
    else
      echo "(diffoscope, not installed here, would say how)"
    fi
    status=1
  fi
done
exit "$status"
