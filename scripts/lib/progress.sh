# shellcheck shell=bash
# The one line that shows a render's progress on a terminal, and what it is computed from.
# Sourced by scripts/render-segments.sh and by tests/e2e/render_progress.sh.

# frames_done KEPT PARTS FILE...: the frames of a render done so far: KEPT, those of the
# segments finished before this run, and for each segment file PARTS names (one a line) the
# last count its segment reported in the FILEs, as lines "PART FRAMES". Other lines (a
# segment's error messages) and the counts of other segments (finished before, kept in
# KEPT) are passed over.
frames_done() {
  local kept=$1 parts=$2
  shift 2
  { cat -- "$@" 2> /dev/null || true; } | awk -v kept="$kept" -v parts="$parts" '
    BEGIN { n = split(parts, list, "\n"); for (i = 1; i <= n; i++) wanted[list[i]] = 1 }
    match($0, / [0-9]+$/) && (substr($0, 1, RSTART - 1) in wanted) {
      last[substr($0, 1, RSTART - 1)] = substr($0, RSTART + 1)
    }
    END { for (p in last) kept += last[p]; print kept }'
}

# progress_line DONE TOTAL SINCE SECONDS SEGMENTS: DONE of TOTAL frames as a share, the rate
# since SECONDS ago, when SINCE frames were done, and the time the rest takes at that rate
# ("-:--" while there is no rate to tell it by).
progress_line() {
  awk -v d="$1" -v t="$2" -v f="$3" -v s="$4" -v k="$5" 'BEGIN {
    fps = (s > 0) ? (d - f) / s : 0
    left = (fps > 0) ? int((t - d) / fps + 0.5) : -1
    printf "%5.1f%%  %6.1f fps  %s left  (%d segment%s)\n", 100 * d / t, fps,
      (left < 0) ? "-:--" : sprintf("%d:%02d", left / 60, left % 60), k, (k == 1) ? "" : "s"
  }'
}
