# Fails when a folder of src/ includes a header of its own level or one above it, when a
# file outside GL_FOLDERS includes GL's headers (libepoxy's, GL's, EGL's, or gl/GL.h, which
# declares the shader compiler's GL calls), or when GLFW reaches past GLFW_FOLDERS: a file
# outside them that includes GLFW or names one of its types or calls, or a header of theirs
# that includes GLFW (and so hands it to whoever includes that header). The files at the top
# of src/ (main.cpp) are held to the GL and GLFW rules. The build runs this on every change
# of src/ (src/CMakeLists.txt), and stops on a fault.
# Usage: cmake -DSOURCE_DIR=src -DLAYERS="util matrix ... text,assimp ..."
#              -DGL_FOLDERS="gl renderer context" -DGLFW_FOLDERS="context gui"
#              [-DSTAMP=file] -P check-layers.cmake
# LAYERS lists the levels bottom first; folders on one level are joined by commas. STAMP,
# when given, is touched once everything passes.
cmake_minimum_required(VERSION 3.20)
get_filename_component(SOURCE_DIR ${SOURCE_DIR} ABSOLUTE)
separate_arguments(levels UNIX_COMMAND "${LAYERS}")
set(index 0)
foreach(level ${levels})
  string(REPLACE "," ";" folders ${level})
  foreach(folder ${folders})
    set(level_of_${folder} ${index})
  endforeach()
  math(EXPR index "${index} + 1")
endforeach()
separate_arguments(gl_folders UNIX_COMMAND "${GL_FOLDERS}")
separate_arguments(glfw_folders UNIX_COMMAND "${GLFW_FOLDERS}")

set(faults "")

# The lines of `file` that match `regex`, without their semicolons (which split CMake's lists).
function(matching_lines file regex out)
  file(READ ${file} text)
  string(REPLACE ";" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(found "")
  foreach(line IN LISTS lines)
    if(line MATCHES "${regex}")
      list(APPEND found "${line}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# GL and GLFW, for `file` in `folder` ("" for the top of src/).
function(check_libraries file folder)
  file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
  if(NOT folder IN_LIST gl_folders)
    matching_lines(${file} "^#include (<(epoxy|GL|EGL)/|\"gl/GL\\.h\")" lines)
    foreach(line ${lines})
      list(APPEND faults "${name}: ${line} (GL outside ${GL_FOLDERS})")
    endforeach()
  endif()
  if(NOT folder IN_LIST glfw_folders)
    matching_lines(${file} "^#include <GLFW/|GLFW[A-Za-z_]|glfw[A-Z]" lines)
    foreach(line ${lines})
      list(APPEND faults "${name}: ${line} (GLFW outside ${GLFW_FOLDERS})")
    endforeach()
  elseif(file MATCHES "\\.h$")
    matching_lines(${file} "^#include <GLFW/" lines)
    foreach(line ${lines})
      list(APPEND faults "${name}: ${line} (GLFW in a header: its includers get it too)")
    endforeach()
  endif()
  set(faults ${faults} PARENT_SCOPE)
endfunction()

foreach(level ${levels})
  string(REPLACE "," ";" folders ${level})
  foreach(folder ${folders})
    file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(file ${files})
      check_libraries(${file} ${folder})
      matching_lines(${file} "^#include \"[a-z]+/" includes)
      foreach(line ${includes})
        string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" used ${line})
        if(NOT used STREQUAL folder AND DEFINED level_of_${used}
           AND NOT level_of_${used} LESS level_of_${folder})
          file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
          list(APPEND faults "${name}: ${line}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

file(GLOB top_files ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
foreach(file ${top_files})
  check_libraries(${file} "")
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes that reach up or across a layer, or reach GL or GLFW:\n  ${text}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
