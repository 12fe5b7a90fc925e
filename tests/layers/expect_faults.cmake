# The layer check (scripts/check-layers.cmake) on a small tree holding one fault of each
# kind it looks for, beside a file that keeps every rule (gui/Window.cpp, which includes
# GLFW and a header below it): every fault is named, the good file is not, and the check
# fails. Usage: cmake -DCHECK=scripts/check-layers.cmake -DTREE=tests/layers/tree -P this
cmake_minimum_required(VERSION 3.20)
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${TREE} "-DLAYERS=util gui demo" -DGL_FOLDERS=gl
    -DGLFW_FOLDERS=gui -P ${CHECK}
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(status EQUAL 0)
  message(FATAL_ERROR "The check passed a tree with faults")
endif()
foreach(fault
    "util/Plain.h: #include \"demo/Shell.h\""
    "gui/Window.h: #include <GLFW/glfw3.h> (GLFW in a header"
    "demo/Shell.h: struct GLFWwindow (GLFW outside gui)"
    "demo/Shell.h: void show(GLFWwindow* window) (GLFW outside gui)"
    "main.cpp: #include <epoxy/gl.h> (GL outside gl)")
  string(FIND "${errors}" "${fault}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The check did not name \"${fault}\":\n${errors}")
  endif()
endforeach()
string(FIND "${errors}" "Window.cpp" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "The check named a file that keeps the rules:\n${errors}")
endif()
