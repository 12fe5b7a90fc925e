# The build id that velkaro --version prints is the id of the sources it was built from,
# whatever the folder they are in: a shader or an asset generator changed changes it, a
# test changed (outside what makes the program and its data) does not.
source "$(dirname "$0")/lib.sh"

# build_id SOURCES: the id scripts/build-info.cmake gives the sources in that folder.
build_id() {
  cmake -DSOURCE_DIR="$1" -DVERSION=0 -DOUTPUT="$WORK/BuildInfo.h" \
    -P "$ROOT/scripts/build-info.cmake"
  sed -n 's/^#define VELKARO_BUILD_ID "\(.*\)"$/\1/p' "$WORK/BuildInfo.h"
}

built=$("$VELKARO" --version | sed -n 's/^Build: //p')
[ "$(build_id "$ROOT")" = "$built" ] || fail "velkaro --version gives $built, not the id of the sources"
copy="$WORK/elsewhere"
mkdir -p "$copy"
cp -r "$ROOT/CMakeLists.txt" "$ROOT/src" "$ROOT/glsl" "$ROOT/tools" "$ROOT/tests" "$copy/"
[ "$(build_id "$copy")" = "$built" ] || fail "the same sources in another folder have another id"
echo "// changed" >> "$copy/tests/CMakeLists.txt"
[ "$(build_id "$copy")" = "$built" ] || fail "a changed test changed the id"
for file in glsl/Colour.fragment.glsl tools/CMakeLists.txt; do
  cp "$copy/$file" "$WORK/kept"
  echo "// changed" >> "$copy/$file"
  [ "$(build_id "$copy")" != "$built" ] || fail "a changed $file keeps the id"
  cp "$WORK/kept" "$copy/$file"
done
echo "build_id: ok ($built)"
