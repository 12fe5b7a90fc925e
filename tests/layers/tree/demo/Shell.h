/*
 * Declares show for a GLFW window, forward-declaring the window type so includers need no GLFW
 * header.
 */
#pragma once

struct GLFWwindow;
void show(GLFWwindow* window);
