# One segment of a render, as it runs on whichever host GNU parallel gives it: this machine
# or another over ssh, where nothing but these functions (handed over by parallel's --env),
# bash, ffmpeg and the host's own copy of the demo can be counted on. Sourced by
# scripts/render-segments.sh; needs scripts/lib/encoder.sh.

# render_segment HERE THERE PART FRAMES SEEK UNTIL ARGUMENT...: renders
# `velkaro -headless ARGUMENT... -seek SEEK -until UNTIL` (no -until when UNTIL is "end")
# into PART, a path under the job's folder, with its log beside it, in the folder of the
# demo's copy: HERE on this machine, THERE on another (relative to the login's home). While
# it draws it prints "PART FRAMES-ENCODED" every second, for the progress line. Fails, saying
# why on standard error, unless PART holds exactly FRAMES frames.
render_segment() {
  local here=$1 there=$2 part=$3 frames=$4 range=(-seek "$5")
  [ "$6" = end ] || range+=(-until "$6")
  shift 6
  local output="$PWD/$part" log="$PWD/${part%.*}.log" folder=$there demo status=0 got
  [ "${PARALLEL_SSHLOGIN:-:}" != : ] || folder=$here
  [[ $folder == /* ]] || folder="$HOME/$folder"
  mkdir -p "$(dirname "$output")"
  : > "$log"
  (cd "$folder" && exec ./velkaro -headless "$@" "${range[@]}" -capture "$output") > "$log" 2>&1 < /dev/null &
  demo=$!
  while kill -0 "$demo" 2> /dev/null; do
    echo "$part $(encoded_frames "$log")"
    sleep 1
  done
  wait "$demo" || status=$?
  got=$(video_frames "$output")
  echo "$part $got"
  [ "$status" -eq 0 ] && [ "$got" -eq "$frames" ] && return 0
  {
    echo "Segment $part failed on ${PARALLEL_SSHLOGIN:-:} (exit status $status, $got of $frames frames):"
    tr '\r' '\n' < "$log" | grep -av '^$' | tail -n 8
  } >&2
  return 1
}

# host_build HERE THERE: the build id of the demo's copy on the host it runs on (folders as
# for render_segment) and the host's cores, or "none" where there is no program.
host_build() {
  local folder=$2 build
  [ "${PARALLEL_SSHLOGIN:-:}" != : ] || folder=$1
  [[ $folder == /* ]] || folder="$HOME/$folder"
  build=$(cd "$folder" 2> /dev/null && ./velkaro --version 2> /dev/null | sed -n 's/^Build: //p')
  echo "${build:-none} $(nproc)"
}
