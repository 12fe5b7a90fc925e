# The join of a render's silent segments into one video with one continuous soundtrack,
# for whatever rendered the segments (scripts/render-segments.sh, here or over ssh, or the
# jobs of a batch system). Sourced; needs scripts/lib/encoder.sh.

# music_stretch FROM SECONDS: the audio filter that makes SECONDS seconds of the music from
# FROM seconds into it, exactly, as the program's capture takes it (video/Capture.cpp): the
# samples are numbered again by their count before they are cut, since the timestamps
# ffmpeg reads from an Ogg Vorbis file are off by hundreds of samples in places.
music_stretch() {
  printf 'asetpts=N/SR/TB,atrim=start=%s:duration=%s,asetpts=PTS-STARTPTS' "$1" "$2"
}

# join_segments OUTPUT MUSIC RATE FIRST FRAMES PART...: joins the segments PART..., in
# order, into OUTPUT, whose first frame is frame FIRST of the demo at RATE frames per second
# and which holds FRAMES frames, and adds the music of those frames from MUSIC once, so that
# the joints have neither gaps nor clicks (MUSIC empty: none). Encoded pictures are copied as
# they are, a .y4m is rewritten; the sound is encoded as the program's capture encodes it
# beside each picture format (a .y4m has none). OUTPUT is written as it is: the caller gives
# a temporary name and renames it once complete.
#
# A picture sequence (OUTPUT a frame-number pattern such as frames/f%05d.png) is the
# segments' pictures in one folder: each PART is a folder of pictures already numbered by
# their frame, moved into OUTPUT's folder, and the sound is written beside them as a .wav
# named as the first picture (frames/f01200.wav).
join_segments() {
  local output=$1 music=$2 rate=$3 first=$4 frames=$5 from seconds
  shift 5
  from=$(awk -v f="$first" -v r="$rate" 'BEGIN { printf "%.6f", f / r }')
  seconds=$(awk -v n="$frames" -v r="$rate" 'BEGIN { printf "%.6f", n / r }')
  local stretch
  stretch=$(music_stretch "$from" "$seconds")

  if [[ $output == *.png ]]; then
    local folder part sound
    folder=$(dirname "$output")
    for part; do find "$part" -maxdepth 1 -name '*.png' -exec mv -f -t "$folder" {} +; done
    [ -n "$music" ] || return 0
    # shellcheck disable=SC2059 # the pattern's one number field names the first picture
    sound=$(printf "${output%.png}.wav" "$first")
    ffmpeg -loglevel error -y -i "file:$music" -af "$stretch" -c:a pcm_s16le "file:$sound.partial.wav"
    mv -f "$sound.partial.wav" "$sound"
    return 0
  fi

  local list codec copy=(-c:v copy) music_input=() sound=()
  list=$(dirname "$1")/join.txt
  # The concat list quotes each name, a quote in it written as '\''.
  for part; do printf "file '%s'\n" "${part//\'/\'\\\'\'}"; done > "$list"
  codec=$(ffprobe -v error -select_streams v:0 -show_entries stream=codec_name -of csv=p=0 "file:$1")
  case $codec in
    h264) sound=(-c:a aac -b:a 192k) ;;
    ffv1) sound=(-c:a flac) ;;
    prores) sound=(-c:a pcm_s16le) ;;
    *) copy=() music="" ;;
  esac
  if [ -n "$music" ]; then
    music_input=(-i "file:$music")
    sound=(-map 1:a -af "$stretch" "${sound[@]}")
  fi
  ffmpeg -loglevel error -y -f concat -safe 0 -i "$list" "${music_input[@]}" -map 0:v "${copy[@]}" \
    "${sound[@]}" "file:$output"
}
