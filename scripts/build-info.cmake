# Writes OUTPUT, the header with the program's version and build id. The build id is a
# SHA-256 over what makes the program and its data: every file under src/, glsl/ and
# tools/ and the top CMakeLists.txt, each by its path in the project and the SHA-256 of its
# contents, in path order. So it is the same for the same sources on any machine and in any
# build folder, and changes with any source, shader or asset generator. The header is
# rewritten only when it changes, so that a build of unchanged sources recompiles nothing.
# Usage: cmake -DSOURCE_DIR=<project> -DVERSION=<x.y.z> -DOUTPUT=<header> -P build-info.cmake
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/src/* ${SOURCE_DIR}/glsl/* ${SOURCE_DIR}/tools/*)
list(APPEND files CMakeLists.txt)
list(SORT files)
set(manifest "")
foreach(file ${files})
  file(SHA256 ${SOURCE_DIR}/${file} hash)
  string(APPEND manifest "${hash}  ${file}\n")
endforeach()
string(SHA256 id "${manifest}")

set(header "// Made by scripts/build-info.cmake at build time.
#define VELKARO_VERSION \"${VERSION}\"
#define VELKARO_BUILD_ID \"${id}\"
")
set(old "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL header)
  file(WRITE ${OUTPUT} "${header}")
endif()
