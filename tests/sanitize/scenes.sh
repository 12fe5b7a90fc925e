# A few seconds of every scene and of every hand-over, played by the demo built with the
# sanitizers, each stretch reached with -seek and ended with -until (the last one at the
# demo's own end), every frame drawn and captured. A sanitizer report ends the demo with a
# failure status; any error line, or a frame missing from the video, fails the stretch.
source "$(dirname "$0")/../e2e/lib.sh"
# The time of the demo's last frame, as the demo gives it.
length=$("$VELKARO" --version | sed -n 's/^Length: .* to \([0-9.]*\) s$/\1/p')

# The list is read on its own descriptor: the demo inherits standard input.
while read -r -u 3 seek until what; do
  video="$WORK/$seek.y4m"
  log="$WORK/$seek.log"
  play_stretch "$log" "$video" "$seek" "$until" 900
  if grep -aE 'Sanitizer|runtime error:' "$log" >&2; then fail "$what: sanitizer report (above)"; fi
  expect_status 0 "$log"
  errors=$(grep -aoE '(ERROR|WARN):  ?[^(]*' "$log" | grep -v 'Missed target FPS' || true)
  [ -z "$errors" ] || fail "$what: unexpected log lines: $errors"
  first=$(grep -ao 'Seeked to [0-9.]*' "$log" | cut -d' ' -f3)
  last=$([ "$until" = end ] && echo "$length" || echo "$until")
  expected=$(awk -v f="$first" -v l="$last" 'BEGIN { printf "%d", (l - f) * 60 + 1.5 }')
  frames=$(expect_complete_video "$video")
  [ "$frames" -eq "$expected" ] || fail "$what: $frames frames, expected $expected"
  echo "$seek to $until s, $what: $frames frames, no sanitizer report"
  rm -f "$video"
done 3<<'STRETCHES'
21.5 24.5 the opening's clouds and patterns, the hand-over to the projection
40 42 the projection's patterns on the cubes
51.5 54.5 the screen wall, the hand-over to the lattice
81.5 84.5 the credits, the cut to white, the hand-over to the bridge
143 end the bridge's fade to white, the demo's end
STRETCHES
echo "sanitize scenes: ok"
