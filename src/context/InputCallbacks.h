#pragma once

struct GLFWwindow;

// GLFW callbacks that keep the process-wide inputState up to date. Escape (on press) asks
// the window to close; Space logs GLFW's clock on every action.
void keyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
void characterCallback(GLFWwindow* window, unsigned int codepoint);
void scrollCallback(GLFWwindow* window, double x, double y);
// The pointer and the left button: a drag for the studio's free camera.
void mouseButtonCallback(GLFWwindow* window, int button, int action, int mods);
void pointerCallback(GLFWwindow* window, double x, double y);

// Registers the callbacks above on the window.
void installInputCallbacks(GLFWwindow* window);
