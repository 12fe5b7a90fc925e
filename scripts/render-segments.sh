#!/usr/bin/env bash
# Renders the demo headless in silent segments and joins them into VIDEO without re-encoding
# the pictures, adding the soundtrack once at the join, continuous across the joints. Each
# segment is one independent command, `velkaro -headless -silent -seek A -until B -capture
# FILE`, whose first frame is a key frame. GNU parallel runs them: on this machine, all at
# once, or over ssh on the hosts of a list, each with its own copy of the demo, bringing each
# file back. A segment that fails is tried again elsewhere, and one whose file does not hold
# all its frames never reaches the join. VIDEO's name chooses the format as -capture's does:
# .mp4 or .mkv (H.264 and AAC), .mkv with --lossless (FFV1 and FLAC), .mov (ProRes and PCM),
# a frame-number pattern and .png (frames/f%05d.png: pictures numbered by their frame and the
# sound beside them as frames/fNNNNN.wav, NNNNN the first picture's number) or .y4m.
#
# The segments and parallel's job log stay in VIDEO.segments/ until the joined video is
# complete: a render interrupted (Ctrl-C, a host lost) and run again with the same arguments
# keeps its finished segments and renders only the rest. On a terminal one line shows the
# whole render's progress.
#
# Usage: scripts/render-segments.sh [OPTION]... VIDEO
#   --hosts FILE      the hosts, in GNU parallel's sshlogin format, one a line: ":" is this
#                     machine, "N/host" runs N segments at once on host (default: as many as
#                     it has cores). Every host must run this build, as velkaro --version
#                     says; the render refuses to start otherwise.
#   --remote-dir DIR  where every other host keeps its copy of the demo (velkaro, data/,
#                     glsl/): absolute, or relative to the login's home (default: the same
#                     folder as here)
#   --segments K      how many segments (default: one per core here; with --hosts three per
#                     slot, so that faster hosts take more; run again, the count begun with)
#   --size WxH        the frame size (default 1280x720)
#   --fps N           frames per second (default 60)
#   --samples N       multisamples per pixel: 0, 2, 4 or 8 (default 4)
#   --lowq            the cheaper last scene (velkaro -lowq)
#   --from T          the first demo second to render: its frame, or the last before it
#                     (default 0)
#   --until T         the last demo second to render, likewise (default: the demo's end)
#   --crf N           the H.264 encoder's quality, 0 (lossless) to 51 (default 23)
#   --lossless        with a .mkv VIDEO: FFV1 and FLAC
#   --silent          no sound
#   --draft           a quick look: half the size, no multisampling, a fast encoder preset,
#                     one segment per slot
# Without --draft the frames have the launcher's defaults (4x multisampling) unless asked
# otherwise, and the video the capture's own encoder settings.
set -euo pipefail

usage() {
  sed -n '/^# Usage:/,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0" >&2
  exit 2
}
fail() {
  echo "render-segments: $*" >&2
  exit 1
}

hosts="" remote_dir="" segments="" size=1280x720 fps=60 from=0 until="" crf="" draft=""
lossless="" silent="" samples=() lowq=()
while [ $# -gt 0 ]; do
  case $1 in
    --draft) draft=1 ;;
    --lossless) lossless=1 ;;
    --silent) silent=1 ;;
    --lowq) lowq=(-lowq) ;;
    --hosts | --remote-dir | --segments | --size | --fps | --samples | --from | --until | --crf)
      [ $# -ge 2 ] || usage
      case $1 in
        --hosts) hosts=$(realpath -e -- "$2") || fail "no host list $2" ;;
        --remote-dir) remote_dir=$2 ;;
        --segments) segments=$2 ;;
        --size) size=$2 ;;
        --fps) fps=$2 ;;
        --samples) samples=(-samples "$2") ;;
        --from) from=$2 ;;
        --until) until=$2 ;;
        --crf) crf=$2 ;;
      esac
      shift
      ;;
    -*) usage ;;
    *) break ;;
  esac
  shift
done
[ $# -eq 1 ] || usage
[ -z "$segments" ] || [ "$segments" -ge 1 ] 2> /dev/null || fail "--segments must be at least 1"
[[ $size =~ ^[0-9]+x[0-9]+$ ]] || fail "--size must be WIDTHxHEIGHT"
video=$(realpath -m -- "$1")
folder=$(dirname "$video")
name=$(basename "$video")
extension=${name##*.}
# What the segments' captures write, refused here as the program would refuse it, before
# anything starts.
case $name in
  *.png)
    if [[ ! $name =~ ^[^%]*%(0[0-9]{1,2})?d[^%]*\.png$ ]] || [[ $folder == *%* ]]; then
      fail "$1: pictures need one frame-number pattern in their name, as in frames/f%05d.png"
    fi
    format=png
    ;;
  *.y4m) format=y4m ;;
  *.mov) format=prores ;;
  *) format=h264 ;;
esac
if [ -n "$lossless" ]; then
  [ "$extension" = mkv ] || fail "--lossless writes FFV1 and FLAC into a .mkv file, not into $1"
  format=ffv1
fi
[ -z "$crf" ] || [ "$format" = h264 ] || fail "--crf chooses how H.264 encodes; $1 is not H.264"
# The segments and parallel's job log, beside VIDEO; for pictures, named with the number
# field written as "#", so that a segment's own pattern is the one in its path.
segments_name=$name.segments
[ "$format" != png ] || segments_name=$(sed 's/%[0-9]*d/#/' <<< "$name").segments
work=$folder/$segments_name
root=$(cd "$(dirname "$0")/.." && pwd)
# The demo's copy here: the build folder of VELKARO_BINARY, or of the default build's program
# (the project root's link to it), with the data/ and glsl/ beside it.
velkaro=${VELKARO_BINARY:-$root/velkaro}
program=$(realpath -e -- "$velkaro" 2> /dev/null) ||
  fail "no program $velkaro: build the demo first (scripts/build.sh)"
here=$(dirname "$program")
remote_dir=${remote_dir:-$here}
cd "$root"
source scripts/lib/encoder.sh
source scripts/lib/join.sh
source scripts/lib/segment.sh
# What a job runs, here or on another host (parallel's --env hands them over).
export -f render_segment host_build encoded_frames video_frames
started=$SECONDS

# The build every host must run, and the frames on the capture clock at the rate asked (the
# program checks the rate, the size and the quality asked for).
quality=()
[ -z "$crf" ] || quality=(-crf "$crf")
if ! version=$("$here/velkaro" --version -fps "$fps" -size "$size" "${quality[@]}" 2>&1); then
  refused=$(sed -n 's/^ERROR: \(.*[^ ]\) *([^)]*)$/\1/p' <<< "$version")
  fail "${refused:-$here/velkaro --version failed: $version}"
fi
build=$(sed -n 's/^Build: //p' <<< "$version")
read -r frames rate < <(sed -n 's/^Length: \([0-9]*\) frames at \([0-9]*\) frames per second.*/\1 \2/p' \
  <<< "$version") || fail "$here/velkaro --version does not give the demo's length"
# The frame at or before each time, as -seek and -until take it.
from=$(awk -v t="$from" -v r="$rate" 'BEGIN { printf "%d", t * r + 1e-6 }')
end=$frames
[ -z "$until" ] || end=$(awk -v t="$until" -v r="$rate" -v n="$frames" \
  'BEGIN { e = int(t * r + 1e-6) + 1; printf "%d", e < n ? e : n }')
((end > from)) || fail "nothing to render from --from to --until"

# The segments are silent: the join adds the sound, once.
demo_arguments=(-silent -fps "$rate" "${quality[@]}" "${lowq[@]}")
[ -z "$lossless" ] || demo_arguments+=(-lossless)
if [ -n "$draft" ]; then
  # Half of each side, rounded down to an even number as the H.264 encoder needs.
  width=${size%x*} height=${size#*x}
  demo_arguments+=(-size "$((width / 2 & ~1))x$((height / 2 & ~1))" -samples 0)
  [ "$format" != h264 ] || demo_arguments+=(-preset veryfast)
else
  demo_arguments+=(-size "$size" "${samples[@]}")
fi
music=""
[ -n "$silent" ] || music=$here/data/dither3.ogg

# Before anything starts, every host tells its build and its cores; one whose build is not
# this one's refuses the render, and nothing has been written anywhere yet.
logins=()
slots=0
if [ -n "$hosts" ]; then
  mapfile -t logins < <(grep -v -e '^[[:space:]]*#' -e '^[[:space:]]*$' "$hosts")
  [ ${#logins[@]} -gt 0 ] || fail "no hosts in $hosts"
  answers=$(parallel --will-cite --nonall --tag --slf "$hosts" --env host_build \
    -q host_build "$here" "$remote_dir" 2> /dev/null) || true
  refused=0
  for login in "${logins[@]}"; do
    # parallel tags an answer with the sshlogin as written, less its slot count.
    tag=$login
    [[ ! $login =~ ^[0-9]+/(.*)$ ]] || tag=${BASH_REMATCH[1]}
    read -r other cores < <(awk -F'\t' -v t="$tag" '$1 == t { print $2 }' <<< "$answers") || true
    if [ "${other:-none}" != "$build" ]; then
      where=$remote_dir
      [ "$tag" != : ] || where=$here
      echo "render-segments: $tag runs build ${other:-none} (velkaro in $where), this machine" \
        "build $build: every host must run the same build" >&2
      refused=1
    elif [[ $login =~ ^([0-9]+)/ ]]; then
      slots=$((slots + BASH_REMATCH[1]))
    else
      slots=$((slots + cores))
    fi
  done
  [ "$refused" -eq 0 ] || exit 1
fi

# The plan of the segments: all that a segment needs to be rendered alike wherever it runs,
# the capture's options included (the rate, the quality, the format by the file's name).
# A render run again finds it in its work folder and goes on with it, and with no other.
plan() {
  printf 'build %s\nframes %d to %d\nrate %d\nfile %s\narguments %s\nsegments %d\n' "$build" \
    "$from" $((end - 1)) "$rate" "$name" "${demo_arguments[*]}" "$1"
}
if [ -z "$segments" ] && [ -f "$work/plan" ]; then
  segments=$(sed -n 's/^segments //p' "$work/plan")
fi
if [ -z "$segments" ]; then
  if [ -z "$hosts" ]; then
    segments=$(nproc)
  elif [ -n "$draft" ]; then
    segments=$slots
  else
    segments=$((3 * slots))
  fi
fi
((segments <= end - from)) || segments=$((end - from))
if [ -d "$work" ]; then
  [ "$(plan "$segments")" = "$(cat "$work/plan" 2> /dev/null)" ] ||
    fail "$work holds part of another render (its plan: $(paste -sd, "$work/plan" 2> /dev/null)):" \
      "run that render again to finish it, or remove the folder"
else
  mkdir -p "$work"
  plan "$segments" > "$work/plan"
fi

# Segment i holds frames first(i) .. first(i + 1) - 1; half a frame either side of a
# boundary keeps the capture clock's rounding out of the choice of frame.
first() { echo $((from + $1 * (end - from) / segments)); }
seconds() { awk -v f="$1" -v r="$rate" 'BEGIN { printf "%.6f", f / r }'; }
# A segment's file, or for a picture sequence a folder of its pictures.
if [ "$format" = png ]; then
  part() { printf "part%03d/%s" "$1" "$name"; }
else
  part() { printf "part%03d.%s" "$1" "$extension"; }
fi
expected() { echo $(($(first $(($1 + 1))) - $(first "$1"))); }
: > "$work/segments"
for ((i = 0; i < segments; i++)); do
  stop=end
  if ((i + 1 < segments)) || [ -n "$until" ]; then stop=$(seconds "$(($(first $((i + 1))) - 1)).5"); fi
  printf '%s\t%d\t%s\t%s\n' "$(part "$i")" "$(expected "$i")" "$(seconds "$(first "$i").5")" \
    "$stop" >> "$work/segments"
done

# complete I: whether segment I's file holds all its frames.
complete() { [ "$(video_frames "$work/$(part "$1")")" -eq "$(expected "$1")" ]; }
# A segment that the job log counts as done but whose file is not complete (it was removed,
# or it never came back) is marked failed, so that parallel renders it again.
kept_frames=0
kept=()
for ((i = 0; i < segments; i++)); do
  if complete "$i"; then
    kept+=($((i + 1)))
    kept_frames=$((kept_frames + $(expected "$i")))
  fi
done
if [ -f "$work/jobs.log" ]; then
  awk -F'\t' -v OFS='\t' -v kept=" ${kept[*]} " \
    'FNR > 1 && $7 == 0 && index(kept, " " $1 " ") == 0 { $7 = 1 } { print }' \
    "$work/jobs.log" > "$work/jobs.log.new"
  mv -f "$work/jobs.log.new" "$work/jobs.log"
fi

joined=""
parallel_pid=""
# running PGID: whether a process of group PGID is still running (a zombie is not).
running() { ps -e -o pgid=,stat= | awk -v g="$1" '$1 == g && $2 !~ /^Z/ { n++ } END { exit !n }'; }
# parallel stops its jobs when it is told to stop, here and on the other hosts (there, ssh
# hanging up ends them); whatever is left of its group after half a minute is killed.
stop_parallel() {
  [ -n "$parallel_pid" ] || return 0
  kill -TERM "$parallel_pid" 2> /dev/null || true
  for _ in $(seq 300); do running "$parallel_pid" || break; sleep 0.1; done
  kill -KILL -- "-$parallel_pid" 2> /dev/null || true
  wait "$parallel_pid" 2> /dev/null || true
  parallel_pid=""
}
cleanup() {
  stop_parallel
  [ -z "$joined" ] || rm -f "$joined"
}
trap cleanup EXIT
# Ctrl-C or SIGTERM: stop and clean up (ignoring repeats meanwhile), keep the finished
# segments, then end by the same signal so that whoever started this sees that it was
# interrupted.
interrupted() {
  trap '' INT TERM
  echo -e "\033[Krender-segments: interrupted by SIG$1, stopping the segments" >&2
  cleanup
  echo "render-segments: the finished segments are kept in $work: the same command renders" \
    "the rest" >&2
  trap - "$1" EXIT
  kill -"$1" $$
}
trap 'interrupted INT' INT
trap 'interrupted TERM' TERM

if [ -n "$hosts" ]; then
  # Each segment's file (a picture sequence's folder) and log come back from the host that
  # rendered it, and go from there.
  returned="$folder/./$segments_name/{1}"
  [ "$format" != png ] || returned="$folder/./$segments_name/{1//}"
  where=(--slf "$hosts" --retries $((${#logins[@]} + 1))
    --return "$returned" --return "$folder/./$segments_name/{1.}.log" --cleanup)
else
  where=(-S "$segments/:" --retries 2)
fi
# In the video's folder, so that a segment's file has the same path under the job's folder
# here and under the login's home on another host, where --return fetches it from.
# setsid makes parallel a process group led by the process that $! names (a background job
# of a script is never a group leader, so setsid does not fork); a Ctrl-C on the terminal
# reaches this script alone, which stops parallel. Stopped, parallel sends its jobs SIGTERM,
# on which a demo closes its video after the frame it draws, and waits for that.
(
  cd "$folder"
  exec setsid parallel --will-cite "${where[@]}" --joblog "$segments_name/jobs.log" \
    --resume-failed --line-buffer --colsep '\t' --termseq TERM,25000,KILL,25 \
    --env render_segment --env encoded_frames --env video_frames \
    -q render_segment "$here" "$remote_dir" "$segments_name/{1}" '{2}' '{3}' '{4}' \
    "${demo_arguments[@]}" :::: "$segments_name/segments"
) > "$work/progress" < /dev/null &
parallel_pid=$!

# One line on a terminal for the whole render: the frames of every segment, wherever it runs
# (each reports its encoder's count every second), with the frames kept from before.
total=$((end - from))
rate_start="" rate_frames=0
show_progress() {
  local now=$EPOCHREALTIME finished
  finished=$(awk -v kept="$kept_frames" '{ last[$1] = $2 } END { for (p in last) kept += last[p]; print kept }' \
    "$work/progress")
  if [ -z "$rate_start" ]; then
    ((finished == kept_frames)) || { rate_start=$now rate_frames=$finished; }
    return 0
  fi
  awk -v d="$finished" -v t="$total" -v f="$rate_frames" -v s="$rate_start" -v n="$now" \
    -v k="$segments" 'BEGIN {
      fps = (n > s) ? (d - f) / (n - s) : 0
      left = (fps > 0) ? int((t - d) / fps + 0.5) : 0
      printf "%5.1f%%  %6.1f fps  %d:%02d left  (%d segments)\033[K\r", 100 * d / t, fps,
        left / 60, left % 60, k
    }' >&2
}
while running "$parallel_pid"; do
  [ ! -t 2 ] || show_progress
  sleep 1
done
wait "$parallel_pid" || true
parallel_pid=""
[ ! -t 2 ] || printf '\033[K' >&2

missing=()
for ((i = 0; i < segments; i++)); do
  complete "$i" || missing+=("$i (frames $(first "$i") to $(($(first $((i + 1))) - 1)))")
done
if [ ${#missing[@]} -gt 0 ]; then
  fail "${#missing[@]} of $segments segments are missing: $(printf '%s, ' "${missing[@]}" |
    sed 's/, $//'); the finished ones are kept in $work: the same command renders the rest"
fi

# The joined video is written under a temporary name beside VIDEO and renamed once it is
# complete, so that nothing half-joined ever stands under the final name. A picture
# sequence's pictures are moved into VIDEO's folder, all at the end.
parts=()
for ((i = 0; i < segments; i++)); do parts+=("$work/$(part "$i")"); done
if [ "$format" = png ]; then
  join_segments "$video" "$music" "$rate" "$from" "$total" "${parts[@]%/*}"
else
  joined=$(mktemp --suffix=".$extension" "$folder/.$name.XXXXXX")
  join_segments "$joined" "$music" "$rate" "$from" "$total" "${parts[@]}"
  [ "$(video_frames "$joined")" -eq "$total" ] || fail "the joined video does not hold $total frames"
  # mktemp made it readable by its owner alone; the video gets a new file's usual mode.
  chmod =rw "$joined"
  mv -f "$joined" "$video"
  joined=""
fi
rm -rf "$work"
took=$((SECONDS - started))
echo "render-segments: $video: $total frames in $((took / 60)) min $((took % 60)) s" \
  "($(awk -v w="$took" -v t="$total" -v r="$rate" 'BEGIN { printf "%.1f", w * r / t }') times" \
  "their length), $segments segment$( ((segments == 1)) || echo s)" >&2
