/*
 * Drives the key callback by hand on a hidden, API-less GLFW window and checks that Escape asks
 * the window to close only on a press, never on a repeat or a release.
 */
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "context/InputCallbacks.h"

namespace {

TEST(InputWindow, EscapeClosesTheWindowOnPressOnly) {
    ASSERT_TRUE(glfwInit());
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
    GLFWwindow* window = glfwCreateWindow(64, 64, "input", nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // Restores the default hints so windows made later in the process are not hidden or API-less.
    glfwDefaultWindowHints();

    keyCallback(window, GLFW_KEY_ESCAPE, 0, GLFW_REPEAT, 0);
    keyCallback(window, GLFW_KEY_ESCAPE, 0, GLFW_RELEASE, 0);
    EXPECT_FALSE(glfwWindowShouldClose(window));
    keyCallback(window, GLFW_KEY_ESCAPE, 0, GLFW_PRESS, 0);
    EXPECT_TRUE(glfwWindowShouldClose(window));

    glfwDestroyWindow(window);
}

}  // namespace
