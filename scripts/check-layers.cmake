# Fails when a folder of src/ includes a header of its own level or one above it, or when a
# folder outside GL_FOLDERS includes GL's headers (libepoxy's, GL's, EGL's, or gl/GL.h,
# which declares the shader compiler's GL calls).
# Usage: cmake -DSOURCE_DIR=src -DLAYERS="util matrix ... text,assimp ..."
#              -DGL_FOLDERS="gl renderer context" -P check-layers.cmake
# LAYERS lists the levels bottom first; folders on one level are joined by commas.
cmake_minimum_required(VERSION 3.20)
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
set(faults "")
foreach(level ${levels})
  string(REPLACE "," ";" folders ${level})
  foreach(folder ${folders})
    file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(file ${files})
      if(NOT folder IN_LIST gl_folders)
        file(STRINGS ${file} gl_includes REGEX "^#include (<(epoxy|GL|EGL)/|\"gl/GL\\.h\")")
        foreach(line ${gl_includes})
          file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
          list(APPEND faults "${name}: ${line} (GL outside ${GL_FOLDERS})")
        endforeach()
      endif()
      file(STRINGS ${file} includes REGEX "^#include \"[a-z]+/")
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

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes that reach up or across a layer, or reach GL:\n  ${text}")
endif()
