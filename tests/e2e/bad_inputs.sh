# Bad asset files: each file in turn missing, truncated or replaced by garbage ends the
# program before its first frame with its own message and status. A missing file leaves the
# data folder incomplete, which the program says before anything else. The checks on
# images, the font and the mesh that are assertions abort (status 134, naming the
# expression); everything else is an ERROR line and status 1. No other crash signal is
# allowed.
# The runs are headless, but for the music's: only a run with a window reads the music, to
# play it, so those open a window (-batch) on the test's virtual display.
SCREEN=256x144 source "$(dirname "$0")/lib.sh"

# Every run passes the out-of-range start scene 4: a run whose assets all pass gets through
# construction and stops at once with "Invalid scene ID, 4" instead of playing the demo.

# make_root FILE: a data folder (VELKARO_DATA) whose data/ and glsl/ hold links to the real
# files, all but FILE. Prints its path.
make_root() {
  local root=$WORK/root
  rm -rf "$root"
  mkdir -p "$root"
  (cd "$BUILD_TREE" && find -H data glsl -type d) | while read -r dir; do mkdir -p "$root/$dir"; done
  (cd "$BUILD_TREE" && find -H data glsl -type f) | while read -r file; do
    [ "$file" = "$1" ] || ln -s "$BUILD_TREE/$file" "$root/$file"
  done
  echo "$root"
}

# A deterministic stream of random bytes.
garbage() { perl -e 'srand(7); print map { chr(int(rand(256))) } 1..$ARGV[0]' "$1"; }

# A PNG of the given size and pixel format (ya8 = grey and alpha, rgba, ...).
png() { ffmpeg -loglevel error -f lavfi -i "color=gray:s=$1" -frames:v 1 -pix_fmt "$2" -y "$3"; }

# make_bad HOW ORIGINAL TARGET: writes the broken version of ORIGINAL to TARGET.
make_bad() {
  local how=$1 original=$2 target=$3
  case $how in
    missing) ;;
    truncated) head -c $(( $(stat -c %s "$original") / 2 )) "$original" > "$target" ;;
    truncated:*) head -c "${how#truncated:}" "$original" > "$target" ;;
    garbage) garbage 4096 > "$target" ;;
    png:*) IFS=: read -r _ size format <<< "$how"; png "$size" "$format" "$target" ;;
    # One line that no GLSL compiler accepts, after a valid start.
    syntax) { cat "$original"; echo "this is not GLSL"; } > "$target" ;;
    # An active uniform whose name follows none of the naming rules.
    badname)
      printf '%s\n' '#version 150 core' 'in vec4 v_colour;' 'uniform vec4 tint;' \
        'out vec4 fragColour;' 'void main() { fragColour = v_colour * tint; }' > "$target" ;;
    *) fail "unknown way of breaking a file: $how" ;;
  esac
}

# file | how it is broken | status | the message (@: the data folder)
rows=(
  "data/dither3.ogg|missing|1|looked in @ (without data/dither3.ogg)"
  "data/dither3.ogg|truncated:200|1|ERROR: stb_vorbis_open_memory failed"
  "data/dither3.ogg|garbage|1|ERROR: stb_vorbis_open_memory failed"
  "data/clear-sky/top.png|missing|1|looked in @ (without data/clear-sky/top.png)"
  "data/clear-sky/left.png|truncated|134|Assertion failed: cm.left != NULL"
  "data/clear-sky/back.png|garbage|134|Assertion failed: cm.back != NULL"
  # Each face is uploaded at one shared size; a face of another size would be overrun.
  "data/clear-sky/front.png|png:64x64:rgba|134|Assertion failed: cm.width == 0 || cm.width == static_cast<uint32_t>(width)"
  "data/clear-sky/top.png|png:64x32:rgba|134|Assertion failed: width == height"
  "data/telegraph1080.png|missing|1|looked in @ (without data/telegraph1080.png)"
  "data/telegraph1080.png|truncated|1|ERROR: Failed to load @/data/telegraph1080.png"
  "data/telegraph1080.png|garbage|1|ERROR: Failed to load @/data/telegraph1080.png"
  "data/clouds/1/layer2.png|truncated|134|Assertion failed: img != NULL"
  "data/clouds/2/layer1.png|garbage|134|Assertion failed: img != NULL"
  "data/clouds/1/layer3.png|png:256x256:ya8|134|Assertion failed: width == 512"
  "data/clouds/2/layer2.png|png:512x256:ya8|134|Assertion failed: height == 512"
  "data/clouds/3/layer1.png|png:512x512:rgba|134|Assertion failed: comp == 2"
  "data/clouds/3/layer2.png|png:512x512:gray|134|Assertion failed: comp == 2"
  "data/clouds/3/layer1.png|missing|1|looked in @ (without data/clouds/3/layer1.png)"
  "data/kp.png|missing|1|looked in @ (without data/kp.png)"
  "data/kp.png|truncated|1|ERROR: Failed to load @/data/kp.png"
  "data/kp.png|garbage|1|ERROR: Failed to load @/data/kp.png"
  "data/font/Akashi.ttf|missing|1|looked in @ (without data/font/Akashi.ttf)"
  "data/font/Akashi.ttf|truncated|134|Assertion failed: success"
  "data/font/Akashi.ttf|truncated:20|134|Assertion failed: success"
  "data/font/Akashi.ttf|garbage|134|Assertion failed: success"
  "data/ggbsimple.obj|missing|1|looked in @ (without data/ggbsimple.obj)"
  "data/ggbsimple.obj|garbage|1|ERROR: Failed to import @/data/ggbsimple.obj"
  "glsl/Colour.fragment.glsl|syntax|1|ERROR: Could not compile shader"
  "glsl/Colour.fragment.glsl|badname|1|ERROR: Failed to find known uniform by name tint"
  "glsl/General.vertex.glsl|missing|1|looked in @ (without glsl/General.vertex.glsl)"
  "glsl/Particle.vertex.glsl|syntax|1|ERROR: Could not compile shader"
  "glsl/Kp.fragment.glsl|syntax|1|ERROR: Could not compile shader"
  "glsl/Projector.fragment.glsl|missing|1|looked in @ (without glsl/Projector.fragment.glsl)"
  "glsl/include/Lighting.glsl|missing|1|looked in @ (without glsl/include/Lighting.glsl)"
  "glsl/Test.geometry.glsl|syntax|1|ERROR: Could not compile shader"
)

# ONLY=PATTERN runs the rows that match it.
for row in "${rows[@]}"; do
  [[ $row =~ ${ONLY:-} ]] || continue
  IFS='|' read -r file how status message <<< "$row"
  root=$(make_root "$file")
  make_bad "$how" "$BUILD_TREE/$file" "$root/$file"
  log="$WORK/$(echo "$file-$how" | tr '/:' '__').log"
  if [ "$file" = data/dither3.ogg ]; then
    start_command "$log" env VELKARO_DATA="$root" "$VELKARO" 4 -batch
  else
    start_command "$log" env VELKARO_DATA="$root" "$VELKARO" 4 -headless -size 256x144 \
      -capture "$WORK/video.y4m"
  fi
  finish_demo 180
  echo "$file $how: status $DEMO_STATUS"
  expect_status "$status" "$log"
  expect_line "${message//@/$root}" "$log"
  # Nothing past the failure: no frame was drawn.
  if grep -q "Scene step" "$log"; then fail "$file $how: the demo went on to play"; fi
done
echo "bad_inputs: ok (${#rows[@]} rows)"
