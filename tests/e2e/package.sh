# The packages as a user gets them: made from the build, the Debian package unpacked into
# a scratch root and the archive anywhere, each program started from a folder of its own
# draws the same frames as the build tree's. It holds the program, the data folder (the same
# bytes as built), the desktop entry, the AppStream metainfo, the icon and the manual page;
# its Depends are computed, ffmpeg recommended, appstreamcli and lintian find nothing to
# report beyond the informational tags listed with their reasons. An empty VELKARO_DATA ends
# the program before any window. (That two builds give the same bytes is
# scripts/check-reproducible.sh's to check: it takes a build of its own.)
source "$(dirname "$0")/lib.sh"
build=${VELKARO_BUILD_DIR:-$ROOT/build}

cpack --config "$build/CPackConfig.cmake" -B "$WORK/package" > "$WORK/cpack.log" ||
  { cat "$WORK/cpack.log" >&2; fail "cpack could not make the packages"; }
version=$("$VELKARO" --version | sed -n 's/^velkaro //p')
deb="$WORK/package/velkaro_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no package named $(basename "$deb"): $(ls "$WORK/package")"

field() { dpkg-deb --field "$deb" "$1"; }
for library in libc6 libglfw3 libportaudio2; do
  field Depends | grep -q "\b$library\b" || fail "Depends lacks $library: $(field Depends)"
done
[ "$(field Recommends)" = ffmpeg ] || fail "Recommends: $(field Recommends), expected ffmpeg"

root="$WORK/root"
dpkg-deb -x "$deb" "$root"
share=$root/usr/share
# The software centres' listing: one metainfo file, named by the id that names the desktop
# entry too.
metainfo=("$share"/metainfo/*.metainfo.xml)
if [ ${#metainfo[@]} -ne 1 ] || [ ! -f "${metainfo[0]}" ]; then
  fail "the package holds not one metainfo file but: ${metainfo[*]}"
fi
id=$(basename "${metainfo[0]}" .metainfo.xml)
desktop=$share/applications/$id.desktop
for file in usr/bin/velkaro "${desktop#"$root"/}" usr/share/man/man6/velkaro.6.gz \
  usr/share/icons/hicolor/48x48/apps/velkaro.png usr/share/doc/velkaro/copyright; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done
# The data folder is what the build made, byte for byte, and every shader.
(cd "$share/velkaro" && find . -type f) | sort > "$WORK/installed"
while read -r file; do
  cmp -s "$share/velkaro/$file" "$build/$file" || fail "installed $file differs from the build's"
done < "$WORK/installed"
(cd "$ROOT" && find ./glsl -type f) | sort | comm -23 - "$WORK/installed" > "$WORK/left-out"
[ ! -s "$WORK/left-out" ] || fail "shaders not installed: $(cat "$WORK/left-out")"
desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
# The metainfo and the desktop entry it launches, as software centres read them: no issue of
# any severity. --strict fails on errors, warnings and infos; the pedantic hints it only
# prints fail here too.
if ! appstreamcli validate-tree --strict --pedantic --explain --no-net "$root" \
  > "$WORK/appstream.log" 2>&1 || grep -q '^ *[EWIP]: ' "$WORK/appstream.log"; then
  cat "$WORK/appstream.log" >&2
  fail "appstreamcli finds issues in the metainfo"
fi
# Its screenshots are the README's pictures, at the size it gives them, 16:9.
grep -o '<image [^<]*</image>' "${metainfo[0]}" > "$WORK/screenshots" ||
  fail "the metainfo lists no screenshot"
while read -r image; do
  name=${image%</image>}
  name=${name##*/}
  size=$(ffprobe -v error -show_entries stream=width,height -of csv=p=0:s=x \
    "$ROOT/doc/pictures/$name") || fail "the screenshot $name is not in doc/pictures/"
  [[ $image == *" width=\"${size%x*}\" height=\"${size#*x}\""* ]] ||
    fail "doc/pictures/$name is $size, not as the metainfo says: $image"
  [ $((${size%x*} * 9)) -eq $((${size#*x} * 16)) ] || fail "doc/pictures/$name is $size, not 16:9"
done < "$WORK/screenshots"
zcat "$share/man/man6/velkaro.6.gz" | grep -q -- 'VELKARO_DATA' || fail "the manual page lacks --help's text"

archive="$WORK/package/velkaro-$version-Linux.tar.gz"
mkdir "$WORK/unpacked"
tar -xzf "$archive" -C "$WORK/unpacked"
unpacked="$WORK/unpacked/velkaro-$version-Linux"
diff -r "$root/usr" "$unpacked" > /dev/null || fail "the archive holds other files than the package"

# From a folder that is neither the project nor an install: the same frames as the build.
declare -A programs=([built]=$VELKARO [deb]=$root/usr/bin/velkaro [tgz]=$unpacked/bin/velkaro)
mkdir "$WORK/elsewhere"
cd "$WORK/elsewhere"
for name in built deb tgz; do
  start_command "$WORK/$name.log" "${programs[$name]}" -headless -size 128x72 -seek 140 \
    -until 140.5 -capture "$WORK/$name.y4m"
  finish_demo 300
  expect_status 0 "$WORK/$name.log"
  frame_hashes "$WORK/$name.y4m" > "$WORK/$name.md5"
done
cd "$ROOT"
expect_line "Reading data/ and glsl/ from $share/velkaro" "$WORK/deb.log"
expect_line "Reading data/ and glsl/ from $unpacked/share/velkaro" "$WORK/tgz.log"
head -1 "$WORK/deb.log" | grep -qF "Velkaro $version" || fail "the log's first line lacks the version"
frames=$(wc -l < "$WORK/built.md5")
[ "$frames" -ge 30 ] || fail "the build's program drew $frames frames"
for name in deb tgz; do
  cmp -s "$WORK/built.md5" "$WORK/$name.md5" || fail "the $name's program drew other frames"
done
echo "the programs of both packages, started elsewhere, drew the build's $frames frames"

# A data folder that is named but empty: one message naming it, status 1, nothing drawn.
mkdir "$WORK/empty"
start_command "$WORK/empty.log" env VELKARO_DATA="$WORK/empty" "$root/usr/bin/velkaro" \
  -headless -capture "$WORK/empty.y4m"
finish_demo 60
expect_status 1 "$WORK/empty.log"
expect_line "No folder holds the demo's data/ and glsl/" "$WORK/empty.log"
expect_line "looked in $WORK/empty (without " "$WORK/empty.log"
[ ! -e "$WORK/empty.y4m" ] || fail "the program went on to capture without its data"

# lintian: no error and no warning; its informational tags are the ones
# packaging/lintian-info.txt gives reasons for, no more and no fewer.
lintian --display-info --fail-on error,warning "$deb" > "$WORK/lintian.log" 2>&1 ||
  { cat "$WORK/lintian.log" >&2; fail "lintian reports errors or warnings"; }
cat "$WORK/lintian.log"
sed -n 's/^I: velkaro: \([^ ]*\).*/\1/p' "$WORK/lintian.log" | sort -u > "$WORK/info-tags"
sed -n 's/^\([a-z0-9-]*\):.*/\1/p' "$ROOT/packaging/lintian-info.txt" | sort -u > "$WORK/listed"
diff "$WORK/listed" "$WORK/info-tags" > "$WORK/tags.diff" ||
  fail "lintian's informational tags are not those of packaging/lintian-info.txt (<) but (>):
$(cat "$WORK/tags.diff")"
echo "package: ok"
