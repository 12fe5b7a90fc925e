#!/usr/bin/env bash
# Formats the C and C++ sources under src/, tools/, tests/ and bench/ in place with the
# project's .clang-format. Other versions of clang-format break lines differently: this
# one is version 14 (Debian 12's).
# Usage: scripts/format.sh [--check] [FILE...]   (default: every tracked source)
#   --check changes nothing: lists each file that is not formatted with the number of its
#   lines that formatting would change, and fails if there is any.
set -euo pipefail
cd "$(dirname "$0")/.."
check=false
if [ "${1:-}" = --check ]; then check=true; shift; fi
files=("$@")
[ ${#files[@]} -gt 0 ] ||
  mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tools/*.cpp' 'tools/*.h' \
    'tests/*.cpp' 'tests/*.h' 'tests/*.c' 'bench/*.cpp' 'bench/*.h')
clang_format=$(command -v clang-format-14 || command -v clang-format) ||
  { echo "format.sh: no clang-format (scripts/install-deps.sh --tests installs it)" >&2; exit 1; }

if ! $check; then
  "$clang_format" -i --style=file "${files[@]}"
  exit 0
fi

# Formats copies in one run of clang-format, then compares them with the files.
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
printf '%s\n' "${files[@]}" | tar cf - -T - | tar xf - -C "$copy"
cp .clang-format "$copy/"
(cd "$copy" && "$clang_format" -i --style=file "${files[@]}")
changed_files=0 changed_lines=0
for file in "${files[@]}"; do
  cmp -s "$file" "$copy/$file" && continue
  lines=$(diff "$file" "$copy/$file" | grep -c '^<' || true)
  echo "$file: $lines lines"
  changed_files=$((changed_files + 1))
  changed_lines=$((changed_lines + lines))
done
if [ "$changed_files" -gt 0 ]; then
  echo "format.sh: $changed_lines lines in $changed_files of ${#files[@]} files are not formatted" \
    "($("$clang_format" --version | grep -o 'version [0-9.]*'))" >&2
  exit 1
fi
echo "format.sh: all ${#files[@]} files formatted"
