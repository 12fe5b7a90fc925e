#!/usr/bin/env bash
# Writes the manual page (section 6) from what `velkaro --help` prints, so that the options
# are described in one place: its usage line is the synopsis, its first paragraph the
# description, each "Heading:" a section and each "  term   text" an entry.
# Usage: man-page.sh PROGRAM VERSION OUTPUT.6.gz
set -euo pipefail
program=$1 version=$2 output=$3
help=$("$program" --help)
page=$(printf '%s\n' "$help" | awk -v version="$version" '
  # Roff reads a backslash as an escape, a line starting with . or '"'"' as a request, and
  # an option'"'"'s hyphens are minus signs.
  function roff(text) {
    gsub(/\\/, "\\e", text)
    if (text ~ /^[.'"'"']/) text = "\\&" text
    return text
  }
  function option(text) { text = roff(text); gsub(/-/, "\\-", text); return text }
  function trim(text) { sub(/^ +/, "", text); sub(/ +$/, "", text); return text }
  BEGIN {
    print ".TH VELKARO 6 \"\" \"Velkaro " version "\" \"Games Manual\""
    print ".SH NAME"
    print "velkaro \\- real-time audiovisual demo"
  }
  NR == 1 {
    sub(/^Usage: velkaro */, "")
    print ".SH SYNOPSIS"
    print ".B velkaro"
    print roff($0)
    print ".SH DESCRIPTION"
    next
  }
  /^$/ { next }
  /^[A-Z][A-Za-z ]*:$/ { sub(/:$/, ""); print ".SH " toupper($0); sections = 1; plain = 0; next }
  # An entry: its term from the third column, its text from the eighteenth (or, after a
  # term too long for the column, on the lines that follow).
  /^  [^ ]/ {
    if (length($0) > 17 && substr($0, 17, 1) == " " && substr($0, 18, 1) != " ") {
      term = trim(substr($0, 3, 15)); text = substr($0, 18)
    } else {
      term = trim($0); text = ""
    }
    print ".TP"
    print ".B " option(term)
    if (text != "") print roff(text)
    plain = 0
    next
  }
  /^ / { print roff(trim($0)); next }
  # A paragraph of its own after a section'"'"'s entries.
  {
    if (sections && !plain) print ".PP"
    print roff($0)
    plain = 1
  }
')
mkdir -p "$(dirname "$output")"
printf '%s\n' "$page" | gzip -9n > "$output"
