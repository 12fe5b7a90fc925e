# Fails when the static library ARCHIVE calls GL or EGL itself: when it leaves a GL entry
# point undefined (libepoxy's dispatch pointers epoxy_gl*/epoxy_egl*, or gl*/egl* of the
# driver's own libraries), for whoever links it to resolve.
# Usage: cmake -DARCHIVE=libvelkaro_scene.a -DNM=nm -P check-no-gl.cmake
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND ${NM} --undefined-only --portability ${ARCHIVE}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${ARCHIVE}")
endif()
string(REGEX MATCHALL "(^|\n)(epoxy_)?(gl|egl)[A-Z][A-Za-z0-9_]* U" calls "${symbols}")
if(calls)
  string(REGEX REPLACE "(\n| U)" " " names "${calls}")
  get_filename_component(name ${ARCHIVE} NAME)
  message(FATAL_ERROR "${name} calls GL itself, outside gl/, renderer/ and context/:${names}")
endif()
