#!/usr/bin/env bash
# Renders the demo headless in silent segments and joins them into VIDEO without re-encoding
# the pictures, adding the soundtrack once at the join, continuous across the joints. Each
# segment is one independent command, scripts/render-segment.sh PLAN INDEX, which renders
# `velkaro -headless -silent -seek A -until B -capture FILE` (its first frame a key frame)
# from the render's plan. GNU parallel runs them on this machine, all at once, or over ssh on
# the hosts of a list, each with its own copy of the demo, bringing each file back; with
# --slurm a Slurm job array runs them on a cluster's nodes, into the folder of VIDEO, which
# every node must see. A segment that fails is tried again, and one whose file does not hold
# all its frames never reaches the join. VIDEO's name chooses the format as -capture's does:
# .mp4 or .mkv (H.264 and AAC), .mkv with --lossless (FFV1 and FLAC), .mov (ProRes and PCM),
# a frame-number pattern and .png (frames/f%05d.png: pictures numbered by their frame and the
# sound beside them as frames/fNNNNN.wav, NNNNN the first picture's number) or .y4m.
#
# The plan, the segments and their logs stay in VIDEO.segments/ until the joined video is
# complete: a render interrupted (Ctrl-C, a host lost) and run again with the same arguments
# keeps its finished segments and renders only the rest. On a terminal one line shows the
# whole render's progress.
#
# Usage: scripts/render-segments.sh [OPTION]... VIDEO
#   --hosts FILE      the hosts, in GNU parallel's sshlogin format, one a line: ":" is this
#                     machine, "N/host" runs N segments at once on host (default: as many as
#                     it has cores). Every host must run this build, as velkaro --info
#                     says; the render refuses to start otherwise.
#   --slurm           one Slurm job array, a task per segment, each rendering on its node
#                     into VIDEO.segments/; the command waits, then joins
#   --partition P     with --slurm: the partition (default: the cluster's default)
#   --sbatch-args "A" with --slurm: more arguments for sbatch, split at blanks
#   --cpus-per-task N with --slurm: the CPUs each task asks for (default 2, what one segment
#                     keeps busy: BENCHMARKS.md)
#   --no-wait         with --slurm: return once the tasks are submitted; the same command
#                     run later follows them, submits what failed and joins
#   --remote-dir DIR  where every other host, or every node, keeps its copy of the demo
#                     (velkaro, with data/ and glsl/ beside it or installed with it):
#                     absolute, or relative to the login's home (default: the same folder
#                     as here)
#   --retries N       how many times a failed segment is tried again (default: once here,
#                     once per host with --hosts, twice with --slurm)
#   --plan-only       write VIDEO.segments/ (the plan and the segment command) and start
#                     nothing, for segments run by hand or by another engine (a Kubernetes
#                     Indexed Job: packaging/kubernetes/); then the same command joins
#   --segments K      how many segments (default: one per core here; with --hosts or
#                     --slurm three per slot, so that faster ones take more; run again, the
#                     count begun with)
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
number() { [[ $2 =~ ^[0-9]+$ ]] || fail "$1 must be a number"; }

hosts="" remote_dir="" segments="" size=1280x720 fps=60 from=0 until="" crf="" draft=""
lossless="" silent="" samples=() lowq=() slurm="" wait=1 partition="" sbatch_args=()
cpus_per_task=2 retries="" plan_only=""
while [ $# -gt 0 ]; do
  case $1 in
    --draft | --lossless | --silent | --lowq | --slurm | --no-wait | --plan-only)
      case $1 in
        --draft) draft=1 ;;
        --lossless) lossless=1 ;;
        --silent) silent=1 ;;
        --lowq) lowq=(-lowq) ;;
        --slurm) slurm=1 ;;
        --no-wait) wait="" ;;
        --plan-only) plan_only=1 ;;
      esac
      shift
      ;;
    --hosts | --remote-dir | --segments | --size | --fps | --samples | --from | --until | \
      --crf | --partition | --sbatch-args | --cpus-per-task | --retries)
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
        --partition) partition=$2 ;;
        --sbatch-args) read -ra sbatch_args <<< "$2" ;;
        --cpus-per-task) number "$1" "$2" && cpus_per_task=$2 ;;
        --retries) number "$1" "$2" && retries=$2 ;;
      esac
      shift 2
      ;;
    -*) usage ;;
    *) break ;;
  esac
done
[ $# -eq 1 ] || usage
[ -z "$segments" ] || [ "$segments" -ge 1 ] 2> /dev/null || fail "--segments must be at least 1"
[[ $size =~ ^[0-9]+x[0-9]+$ ]] || fail "--size must be WIDTHxHEIGHT"
[ -z "$hosts" ] || [ -z "$slurm" ] || fail "--hosts and --slurm do not go together"
[ -n "$slurm" ] || [ -n "$wait" ] || fail "--no-wait goes with --slurm"
[ "$cpus_per_task" -ge 1 ] || fail "--cpus-per-task must be at least 1"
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
# The plan, the segments and their logs, beside VIDEO; for pictures, named with the number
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
source scripts/lib/progress.sh
started=$SECONDS

# The build every host must run, the frames on the capture clock at the rate asked and the
# soundtrack (the program checks the rate, the size and the quality asked for).
quality=()
[ -z "$crf" ] || quality=(-crf "$crf")
if ! info=$("$program" --info -fps "$fps" -size "$size" "${quality[@]}" 2>&1); then
  refused=$(sed -n 's/^ERROR: \(.*[^ ]\) *([^)]*)$/\1/p' <<< "$info")
  fail "${refused:-$program --info failed: $info}"
fi
build=$(sed -n 's/^build=//p' <<< "$info")
rate=$(sed -n 's/^fps=//p' <<< "$info")
frames=$(sed -n 's/^frames=//p' <<< "$info")
soundtrack=$(sed -n 's/^music=//p' <<< "$info")
if [ -z "$build" ] || [ -z "$rate" ] || [ -z "$frames" ]; then
  fail "$program --info does not give the build, the frame rate and the demo's length"
fi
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
if [ -z "$silent" ]; then
  [ -n "$soundtrack" ] || fail "$program finds no data folder, whose soundtrack the join adds"
  music=$soundtrack
fi

# host_build HERE THERE: the build id of the demo's copy on the host it runs on (HERE on this
# machine, THERE on another, relative to the login's home) and the host's cores, or "none"
# where there is no program.
host_build() {
  local folder=$2 build
  [ "${PARALLEL_SSHLOGIN:-:}" != : ] || folder=$1
  [[ $folder == /* ]] || folder="$HOME/$folder"
  build=$(cd "$folder" 2> /dev/null && ./velkaro --info 2> /dev/null | sed -n 's/^build=//p')
  echo "${build:-none} $(nproc)"
}
export -f host_build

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
elif [ -n "$slurm" ]; then
  # A slot is a task's CPUs among the partition's: sinfo's CPUs "allocated/idle/other/total",
  # the default partition's name marked with a "*".
  cpus=$(sinfo -h -o '%P %C' | awk -v p="$partition" '{ n = $1; sub(/\*$/, "", n) }
    (p == "" ? n != $1 : n == p) { split($2, c, "/"); print c[4] }') ||
    fail "sinfo cannot tell the partition's CPUs: is this a Slurm cluster's login node?"
  slots=$((${cpus:-0} / cpus_per_task))
  ((slots > 0)) || fail "no Slurm partition ${partition:-(the default)} with $cpus_per_task CPUs for a task"
fi

# The plan of the segments, which every one of them reads; a render run again finds it in its
# work folder and goes on with it, and with no other. Segment i holds frames first(i) ..
# first(i + 1) - 1; half a frame either side of a boundary keeps the capture clock's rounding
# out of the choice of frame.
first() { echo $((from + $1 * (end - from) / segments)); }
seconds() { awk -v f="$1" -v r="$rate" 'BEGIN { printf "%.6f", f / r }'; }
# part I: segment I's file beside the plan, or for a picture sequence a folder of its pictures.
if [ "$format" = png ]; then
  part() { printf "part%03d/%s" "$1" "$name"; }
else
  part() { printf "part%03d.%s" "$1" "$extension"; }
fi
plan() {
  local i stop
  echo "# A render by scripts/render-segments.sh; each segment is rendered by"
  echo "# scripts/render-segment.sh THIS-FILE INDEX."
  echo "# segment.INDEX=FIRST-FRAME LAST-FRAME SEEK UNTIL FILE"
  printf 'build=%s\nframes=%d %d\nfps=%d\nfile=%s\narguments=%s\nsegments=%d\n' "$build" \
    "$from" $((end - 1)) "$rate" "$name" "${demo_arguments[*]}" "$segments"
  for ((i = 0; i < segments; i++)); do
    stop=end
    if ((i + 1 < segments)) || [ -n "$until" ]; then stop=$(seconds "$(($(first $((i + 1))) - 1)).5"); fi
    printf 'segment.%d=%d %d %s %s %s\n' "$i" "$(first "$i")" $(($(first $((i + 1))) - 1)) \
      "$(seconds "$(first "$i").5")" "$stop" "$(part "$i")"
  done
}
if [ -z "$segments" ] && [ -f "$work/plan" ]; then
  segments=$(sed -n 's/^segments=//p' "$work/plan")
fi
if [ -z "$segments" ]; then
  if [ -z "$hosts$slurm" ]; then
    segments=$(nproc)
  elif [ -n "$draft" ]; then
    segments=$slots
  else
    segments=$((3 * slots))
  fi
  # A job array's indexes go up to 1000 under Slurm's default MaxArraySize.
  [ -z "$slurm" ] || ((segments <= 1000)) || segments=1000
fi
((segments <= end - from)) || segments=$((end - from))
if [ -d "$work" ]; then
  [ "$(plan)" = "$(cat "$work/plan" 2> /dev/null)" ] ||
    fail "$work holds part of another render (its plan: $(grep -v -e '^#' -e '^segment\.' \
      "$work/plan" 2> /dev/null | paste -sd,)): run that render again to finish it, or remove" \
      "the folder"
else
  mkdir -p "$work"
  plan > "$work/plan"
fi
# The segment command beside the plan, with the helpers it sources written in, so that a node
# with nothing of this project runs it from there.
# Written anew and renamed, so that a segment running the previous copy reads on undisturbed.
{
  head -n 1 scripts/render-segment.sh
  cat scripts/lib/encoder.sh
  tail -n +2 scripts/render-segment.sh
} > "$work/.render-segment.sh"
mv -f "$work/.render-segment.sh" "$work/render-segment.sh"

# segment I: segment I's first and last frames and its file, as the plan says.
segment() { sed -n "s/^segment\.$1=\([0-9]*\) \([0-9]*\) [^ ]* [^ ]* /\1 \2 /p" "$work/plan"; }
# complete I: whether segment I's file holds all its frames.
complete() {
  local part first last
  read -r first last part < <(segment "$1")
  [ "$(video_frames "$work/$part")" -eq $((last - first + 1)) ]
}
# The segments that are not complete, in `missing`.
find_missing() {
  local i
  missing=()
  for ((i = 0; i < segments; i++)); do complete "$i" || missing+=("$i"); done
}
find_missing
# The frames kept from before, and the files of the segments this run renders.
total=$((end - from))
kept_frames=$total
parts=()
for i in "${missing[@]}"; do
  read -r first last part < <(segment "$i")
  kept_frames=$((kept_frames - (last - first + 1)))
  parts+=("$part")
done

if [ -n "$plan_only" ]; then
  echo "render-segments: $work/plan holds $segments segments, ${#missing[@]} still to render:" \
    "each is rendered by $work/render-segment.sh $work/plan INDEX, INDEX from 0 to" \
    "$((segments - 1)); then the same command without --plan-only joins them" >&2
  exit 0
fi

joined=""
parallel_pid=""
job_name=""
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
# The render's tasks still in the Slurm queue (pending, running or ending), by index; fails
# when the queue cannot be read.
queued() { squeue -h -r -u "$(id -un)" --name="$job_name" -o %K; }
# Cancels the render's tasks, those of an earlier command for the same render too, and waits
# (a minute at most) until they have left the queue: a task is sent SIGTERM, on which its
# demo closes its file after the frame it draws.
cancel_jobs() {
  [ -n "$job_name" ] || return 0
  scancel -u "$(id -un)" --name="$job_name" || true
  for _ in $(seq 120); do [ -n "$(queued 2> /dev/null || echo unknown)" ] || break; sleep 0.5; done
  job_name=""
}
cleanup() {
  stop_parallel
  cancel_jobs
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

# A node that runs another build has refused its segment, and said so beside the plan: the
# render stops there, naming it, and nothing is joined.
check_refused() {
  [ -s "$work/refused" ] || return 0
  sort -u "$work/refused" | sed 's/^/render-segments: /' >&2
  rm -f "$work/refused"
  exit 1
}
check_refused

# One line on a terminal for the whole render, from the counts each segment reports every
# second wherever it runs, with the frames kept from before. The rate is timed from the first
# frames this run draws, past the segments' start-ups.
rate_start="" rate_frames=0
show_progress() {
  local now=$EPOCHREALTIME finished
  finished=$(frames_done "$kept_frames" "$(printf '%s\n' "${parts[@]}")" "$work/progress" \
    "$work"/slurm-*.out)
  if [ -z "$rate_start" ] && ((finished > kept_frames)); then
    rate_start=$now rate_frames=$finished
  fi
  printf '%s\033[K\r' "$(progress_line "$finished" "$total" "$rate_frames" \
    "$(awk -v n="$now" -v s="${rate_start:-$now}" 'BEGIN { print n - s }')" "$segments")" >&2
}
# follow COMMAND...: shows the progress line while COMMAND says the segments are still being
# rendered, and stops the render as soon as a node refuses one.
follow() {
  while "$@"; do
    check_refused
    [ ! -t 2 ] || show_progress
    sleep 1
  done
  [ ! -t 2 ] || printf '\033[K' >&2
  check_refused
}

# GNU parallel, here or over ssh: one job a missing segment, tried again up to the retries.
run_parallel() {
  local where tries returned
  if [ -n "$hosts" ]; then
    tries=$((${retries:-${#logins[@]}} + 1))
    # The plan and the segment command go to each host, and each segment's file (a picture
    # sequence's folder) and log come back from the host that rendered it, and go from there.
    returned="$segments_name/{2}"
    [ "$format" != png ] || returned="$segments_name/{2//}"
    where=(--slf "$hosts" --bf "$segments_name/plan" --bf "$segments_name/render-segment.sh"
      --return "$returned" --return "$segments_name/{2.}.log" --cleanup)
  else
    tries=$((${retries:-1} + 1))
    where=(-S "$segments/:")
  fi
  # In the video's folder, so that a segment's file has the same path under the job's folder
  # here and under the login's home on another host, where --return fetches it from.
  # setsid makes parallel a process group led by the process that $! names (a background job
  # of a script is never a group leader, so setsid does not fork); a Ctrl-C on the terminal
  # reaches this script alone, which stops parallel. Stopped, parallel sends its jobs SIGTERM,
  # on which a segment stops its demo, which closes its video after the frame it draws.
  (
    cd "$folder"
    exec setsid parallel --will-cite "${where[@]}" --retries "$tries" \
      --joblog "$segments_name/jobs.log" --line-buffer --termseq TERM,25000,KILL,25 \
      -q env VELKARO_BINARY="$remote_dir/velkaro" \
      bash "$segments_name/render-segment.sh" "$segments_name/plan" '{1}' \
      ::: "${missing[@]}" :::+ "${parts[@]}"
  ) > "$work/progress" < /dev/null &
  parallel_pid=$!
  follow running "$parallel_pid"
  wait "$parallel_pid" || true
  parallel_pid=""
}

# Slurm: one job array of the missing segments, except those an earlier command for the
# same render still has in the queue (its job name carries the render's id: the plan and
# where it is); then, as long as segments fail and retries are left, an array of just them.
run_slurm() {
  local rounds=0 tasks waiting todo i job program=$remote_dir/velkaro
  [[ $program == /* ]] || program=$HOME/$program
  job_name=velkaro-$({ echo "$work"; cat "$work/plan"; } | sha256sum | cut -c1-12)
  while :; do
    tasks=$(queued) || fail "squeue cannot read the queue"
    waiting=" ${tasks//$'\n'/ } "
    find_missing
    todo=()
    for i in "${missing[@]}"; do [[ $waiting == *" $i "* ]] || todo+=("$i"); done
    if [ ${#todo[@]} -gt 0 ] && ((rounds <= ${retries:-2})); then
      if ((rounds > 0 && ${#todo[@]} == 1)); then
        echo "render-segments: segment ${todo[0]} failed: submitting it again" >&2
      elif ((rounds > 0)); then
        echo "render-segments: segments $(IFS=,; echo "${todo[*]}") failed: submitting them again" >&2
      fi
      for i in "${todo[@]}"; do rm -f "$work/slurm-$i.out"; done
      # The output's name is a pattern of sbatch's, in which % is doubled.
      job=$(VELKARO_BINARY=$program sbatch --parsable --job-name="$job_name" \
        --array="$(IFS=,; echo "${todo[*]}")" --cpus-per-task="$cpus_per_task" \
        ${partition:+--partition="$partition"} --output="${work//%/%%}/slurm-%a.out" \
        "${sbatch_args[@]}" "$work/render-segment.sh" "$work/plan") ||
        fail "sbatch could not submit the segments"
      echo "render-segments: Slurm job ${job%%;*} ($job_name): segments $(IFS=,; echo "${todo[*]}")" >&2
      rounds=$((rounds + 1))
    elif [ -z "$tasks" ]; then
      return 0
    fi
    if [ -z "$wait" ]; then
      echo "render-segments: the segments render in the Slurm queue as $job_name; the same" \
        "command run again follows them, submits what failed and joins" >&2
      job_name=""
      exit 0
    fi
    follow queued_now
    # What the tasks of the segments still missing said, the progress lines aside.
    find_missing
    for i in "${missing[@]}"; do
      grep -avE '^part[0-9]+[./].* [0-9]+$' "$work/slurm-$i.out" >&2 2> /dev/null || true
    done
  done
}
# Whether the render still has tasks in the queue; while the queue cannot be read, it has.
queued_now() {
  local tasks
  tasks=$(queued 2> /dev/null) || return 0
  [ -n "$tasks" ]
}

if [ ${#missing[@]} -gt 0 ]; then
  if [ -n "$slurm" ]; then run_slurm; else run_parallel; fi
fi

find_missing
if [ ${#missing[@]} -gt 0 ]; then
  list=()
  for i in "${missing[@]}"; do
    read -r first last part < <(segment "$i")
    list+=("$i (frames $first to $last)")
    [ -z "$slurm" ] || [ -e "$work/slurm-$i.out" ] ||
      list[-1]+=" left no output in $work: is the folder of VIDEO visible on every node, at the same path?"
  done
  fail "${#missing[@]} of $segments segments are missing: $(printf '%s, ' "${list[@]}" |
    sed 's/, $//'); the finished ones are kept in $work: the same command renders the rest"
fi

# join: the segments into VIDEO, with the soundtrack added once. The joined video is written
# under a temporary name beside VIDEO and renamed once it is complete, so that nothing
# half-joined ever stands under the final name; a picture sequence's pictures are moved into
# VIDEO's folder, all at the end.
join() {
  local i first last part parts=()
  for ((i = 0; i < segments; i++)); do
    read -r first last part < <(segment "$i")
    parts+=("$work/$part")
  done
  if [ "$format" = png ]; then
    join_segments "$video" "$music" "$rate" "$from" "$total" "${parts[@]%/*}"
  else
    joined=$(mktemp --suffix=".$extension" "$folder/.$name.XXXXXX")
    join_segments "$joined" "$music" "$rate" "$from" "$total" "${parts[@]}"
    [ "$(video_frames "$joined")" -eq "$total" ] || fail "the joined video does not hold $total frames"
    # mktemp made it readable by its owner alone; the video gets a new file's usual mode.
    chmod "=rw" "$joined"
    mv -f "$joined" "$video"
    joined=""
  fi
  rm -rf "$work"
}
join
took=$((SECONDS - started))
echo "render-segments: $video: $total frames in $((took / 60)) min $((took % 60)) s" \
  "($(awk -v w="$took" -v t="$total" -v r="$rate" 'BEGIN { printf "%.1f", w * r / t }') times" \
  "their length), $segments segment$( ((segments == 1)) || echo s)" >&2
