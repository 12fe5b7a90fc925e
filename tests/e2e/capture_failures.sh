# A capture that cannot be written ends the demo with a message that says why and status 1,
# never with success: a folder on a read-only disk and a name that is a folder are refused
# before the scenes are built; a disk that fills up during the capture ends the demo when
# the encoder stops (uncompressed frames: at once) or when it reports the failure at the
# end (H.264: it goes on encoding to the end, then fails).
source "$(dirname "$0")/lib.sh"

# The small disks are tmpfs mounts that only the demo sees: a mount namespace of its own
# (as root, or else inside a user namespace), gone when the demo ends.
namespace=()
for candidate in "unshare --mount" "unshare --mount --map-root-user"; do
  read -r -a command <<< "$candidate"
  if "${command[@]}" sh -c 'mount -t tmpfs -o size=64k tmpfs "$1"' sh "$WORK" 2> "$WORK/mount.err"; then
    namespace=("${command[@]}")
    break
  fi
done
[ ${#namespace[@]} -gt 0 ] ||
  echo "SKIP: the read-only and full disk rows: no tmpfs can be mounted here ($(cat "$WORK/mount.err"))"

# on_tmpfs OPTIONS DIR COMMAND...: runs COMMAND with a tmpfs mounted on DIR.
on_tmpfs() {
  local options=$1 dir=$2
  shift 2
  "${namespace[@]}" sh -c 'mount -t tmpfs -o "$1" tmpfs "$2" && shift 2 && exec "$@"' \
    sh "$options" "$dir" "$@"
}

# name | the disk: its tmpfs options, or "folder" for a folder named as the video | video
# file | demo arguments | message (@ stands for the video's path)
rows=(
  "read-only folder|ro,size=64k|run.mp4|-seek 53.3|ERROR: Cannot write the capture file @: Read-only file system"
  "name of a folder|folder|run.mp4|-seek 53.3|ERROR: Cannot write the capture file @: Is a directory"
  "disk full, uncompressed|size=4m|run.y4m|-seek 53.3 -until 58|ERROR: Failed to write to capture pipe!"
  "disk full, H.264|size=64k|run.mp4|-seek 53.3 -until 55|ERROR: Capture command failed with exit status 1"
)

for row in "${rows[@]}"; do
  IFS='|' read -r name disk file arguments message <<< "$row"
  dir="$WORK/$name"
  video="$dir/$file"
  log="$WORK/$name.log"
  mkdir -p "$dir"
  mount=()
  if [ "$disk" = folder ]; then
    mkdir "$video"
  elif [ ${#namespace[@]} -eq 0 ]; then
    echo "SKIP: $name"
    continue
  else
    mount=(on_tmpfs "$disk" "$dir")
  fi
  # shellcheck disable=SC2086
  start_command "$log" "${mount[@]}" "$VELKARO" -headless -size 256x144 $arguments \
    -capture "$video"
  finish_demo 300
  expect_status 1 "$log"
  expect_line "${message/@/$video}" "$log"
  last=$(grep -aE '^(INFO|WARN|ERROR):' "$log" | tail -n1)
  [[ $last == ERROR:* ]] || { cat "$log" >&2; fail "$name: the last log line is not an error: $last"; }
  # A full disk is named by the encoder, which writes its own messages beside the log.
  [[ $name != "disk full"* ]] || expect_line "No space left on device" "$log"
  echo "$name: status 1, $(grep -aoF "${message/@/$video}" "$log" | head -n1)"
done
echo "capture_failures: ok"
