# Rendering over several hosts with GNU parallel, the hosts stood in for on this machine
# (tests/support/standin-ssh.sh as ssh: each host a home folder of its own holding its own
# copy of the demo and its data, nothing of the project's tree). A render over two hosts,
# one failing its first segment, and a render interrupted and run again each give the video a
# one-process render gives, frame for frame; a host with another build, or none, is refused
# before anything starts, and nothing is left anywhere.
source "$(dirname "$0")/lib.sh"

export PARALLEL_SSH="$ROOT/tests/support/standin-ssh.sh" STANDIN_HOSTS="$WORK/hosts"
stretch=(--size 256x144 --from 22.4 --until 23.9) # 91 frames, across the hand-over at 23.0 s

# add_host NAME: a host with its own copy of the demo in ~/velkaro, whose program counts
# its renders in ~/renders. While the file "hold" stands beside the homes, every render after
# the first two of all hosts waits for it to go, and then ends at once if "interrupted"
# stands there too: the interrupted render below is stopped between segments however slowly
# the machine runs.
add_host() {
  local copy="$STANDIN_HOSTS/$1/velkaro"
  mkdir -p "$copy"
  cp -r "$BUILD_TREE/data" "$ROOT/glsl" "$copy/"
  cp "$VELKARO" "$copy/velkaro.real"
  cat > "$copy/velkaro" << 'EOF'
#!/bin/sh
[ "$1" = --info ] || echo "$*" >> "$HOME/renders"
if [ "$1" != --info ] && [ -e "$HOME/../hold" ] && [ "$(cat "$HOME"/../*/renders 2> /dev/null | wc -l)" -gt 2 ]; then
  while [ -e "$HOME/../hold" ]; do sleep 0.2; done
  [ ! -e "$HOME/../interrupted" ] || exit 1
fi
exec "$(dirname "$0")/velkaro.real" "$@"
EOF
  chmod +x "$copy/velkaro"
}
renders() { cat "$STANDIN_HOSTS"/*/renders 2> /dev/null | wc -l; }
# render NAME HOSTS... : renders the stretch over HOSTS into out/NAME.y4m, output to NAME.log.
mkdir -p "$WORK/out"
render() {
  local name=$1
  shift
  printf '%s\n' "$@" > "$WORK/$name.hosts"
  "$ROOT/scripts/render-segments.sh" --hosts "$WORK/$name.hosts" --remote-dir velkaro \
    "${stretch[@]}" "$WORK/out/$name.y4m" > "$WORK/$name.log" 2>&1
}
same_frames() {
  frame_hashes "$WORK/out/$1.y4m" | cmp -s - "$WORK/one.md5" ||
    fail "$1: the joined video differs from one process's frames"
  if ls -A "$WORK/out" | grep -F "$1.y4m."; then fail "$1: left beside the video (above)"; fi
}

"$ROOT/scripts/render-segments.sh" --segments 1 "${stretch[@]}" "$WORK/one.y4m" ||
  fail "one process"
frame_hashes "$WORK/one.y4m" > "$WORK/one.md5"
[ "$(wc -l < "$WORK/one.md5")" -eq 91 ] || fail "one process: $(wc -l < "$WORK/one.md5") frames"

# Another build, and no program at all: refused with one line naming the host and both
# builds, before anything is written here or on any host.
add_host good
mkdir -p "$STANDIN_HOSTS/other/velkaro" "$STANDIN_HOSTS/empty"
printf '#!/bin/sh\necho build=0123456789ab\n' > "$STANDIN_HOSTS/other/velkaro/velkaro"
chmod +x "$STANDIN_HOSTS/other/velkaro/velkaro"
built=$("$VELKARO" --info | sed -n 's/^build=//p')
for row in "other|0123456789ab" "empty|none"; do
  IFS='|' read -r host id <<< "$row"
  before=$(find "$STANDIN_HOSTS" "$WORK/out" | sort)
  set +e
  render refused "1/good" "1/$host"
  status=$?
  set -e
  [ "$status" -eq 1 ] || { cat "$WORK/refused.log" >&2; fail "$host: status $status, expected 1"; }
  [ "$(wc -l < "$WORK/refused.log")" -eq 1 ] || { cat "$WORK/refused.log" >&2; fail "$host: not one message"; }
  expect_line "render-segments: $host runs build $id (velkaro in velkaro), this machine build $built" \
    "$WORK/refused.log"
  after=$(find "$STANDIN_HOSTS" "$WORK/out" | sort)
  [ "$after" = "$before" ] || fail "$host: left behind: $(comm -13 <(echo "$before") <(echo "$after"))"
  echo "render_hosts: a host with build $id is refused"
done

# A host whose every render fails: each segment is tried on it twice, then the render ends
# with status 1, names the missing segments and joins nothing.
add_host broken
echo 1/broken > "$WORK/broken.hosts"
printf '#!/bin/sh\n[ "$1" != --info ] || exec "$(dirname "$0")/velkaro.real" "$@"\nexit 3\n' \
  > "$STANDIN_HOSTS/broken/velkaro/velkaro"
set +e
"$ROOT/scripts/render-segments.sh" --hosts "$WORK/broken.hosts" --remote-dir velkaro --segments 2 \
  "${stretch[@]}" "$WORK/out/broken.y4m" > "$WORK/broken.log" 2>&1
status=$?
set -e
[ "$status" -eq 1 ] || { cat "$WORK/broken.log" >&2; fail "broken host: status $status, expected 1"; }
expect_line "render-segments: 2 of 2 segments are missing: 0 (frames 1344 to 1388), 1 (frames 1389 to 1434)" \
  "$WORK/broken.log"
[ "$(grep -c 'failed on broken (exit status 3' "$WORK/broken.log")" -eq 4 ] ||
  { cat "$WORK/broken.log" >&2; fail "broken host: not two tries of each segment"; }
[ ! -e "$WORK/out/broken.y4m" ] || fail "broken host: a video was joined"
rm -rf "$WORK/out/broken.y4m.segments" "$STANDIN_HOSTS/broken"
echo "render_hosts: a render that cannot complete names its missing segments"

# Two hosts, one slot each; the second one's first render stops after its first frame, with
# status 0: its segment is short, tried again on the other host, and never joined short.
add_host flaky
mv "$STANDIN_HOSTS/flaky/velkaro/velkaro" "$STANDIN_HOSTS/flaky/velkaro/velkaro.counting"
cat > "$STANDIN_HOSTS/flaky/velkaro/velkaro" << 'EOF'
#!/bin/sh
# The last -until wins: the one after -seek's time stops the demo after the first frame.
program="$(dirname "$0")/velkaro.counting"
[ "$1" != --info ] && [ ! -e "$HOME/failed" ] || exec "$program" "$@"
touch "$HOME/failed"
seek=$(echo "$*" | sed -n 's/.*-seek \([0-9.]*\).*/\1/p')
exec "$program" "$@" -until "$seek"
EOF
chmod +x "$STANDIN_HOSTS/flaky/velkaro/velkaro"
render two "1/good" "1/flaky" || { cat "$WORK/two.log" >&2; fail "two hosts"; }
same_frames two
[ "$(grep -c 'failed on flaky (exit status 0, 1 of' "$WORK/two.log")" -eq 1 ] ||
  { cat "$WORK/two.log" >&2; fail "two hosts: the short segment was not reported once"; }
[ "$(renders)" -eq 7 ] || fail "two hosts: $(renders) renders, expected six segments and one retry"
for host in good flaky; do
  leftover=$(cd "$STANDIN_HOSTS/$host" && find . -mindepth 1 -not -path './velkaro*' \
    -not -name renders -not -name failed)
  [ -z "$leftover" ] || fail "two hosts: left on $host: $leftover"
done
echo "render_hosts: two hosts, one segment failing once: the same frames"

# Interrupted as a terminal's Ctrl-C would, once two segments are done (the others held),
# then run again: the finished segments are kept and only the rest rendered.
rm -f "$STANDIN_HOSTS"/*/renders
touch "$STANDIN_HOSTS/hold"
segments="$WORK/out/resumed.y4m.segments"
finished() { [ "$(awk -F'\t' 'NR > 1 && $7 == 0' "$segments/jobs.log" 2> /dev/null | wc -l)" -ge 2 ]; }
printf '1/good\n1/flaky\n' > "$WORK/resumed.hosts"
start_command "$WORK/interrupted.log" "$ROOT/scripts/render-segments.sh" --hosts "$WORK/resumed.hosts" \
  --remote-dir velkaro --segments 8 "${stretch[@]}" "$WORK/out/resumed.y4m"
wait_until 120 finished || { cat "$WORK/interrupted.log" >&2; fail "no segment finished"; }
kill -INT -- "-$DEMO_PID"
finish_demo 60
expect_status 130 "$WORK/interrupted.log"
[ ! -e "$WORK/out/resumed.y4m" ] || fail "interrupted: a video was left"
touch "$STANDIN_HOSTS/interrupted"
rm "$STANDIN_HOSTS/hold"
stopped() { ! pgrep -f "$STANDIN_HOSTS" > /dev/null; }
eventually 30 stopped || fail "interrupted: segments still running: $(pgrep -af "$STANDIN_HOSTS")"
kept=0
while read -r first last _ _ part; do
  [ "$(video_frames "$segments/$part")" -ne $((last - first + 1)) ] || kept=$((kept + 1))
done < <(sed -n 's/^segment\.[0-9]*=//p' "$segments/plan")
if ((kept < 2 || kept == 8)); then fail "interrupted: $kept of 8 segments finished"; fi
rm "$STANDIN_HOSTS/interrupted"
started=$(renders)
render resumed "1/good" "1/flaky" ||
  { cat "$WORK/interrupted.log" "$WORK/resumed.log" >&2; fail "resumed"; }
same_frames resumed
[ $(($(renders) - started)) -eq $((8 - kept)) ] ||
  fail "resumed: $(($(renders) - started)) segments rendered again, $kept of 8 were kept"
echo "render_hosts: interrupted with $kept of 8 segments finished, resumed: the same frames"
echo "render_hosts: ok"
