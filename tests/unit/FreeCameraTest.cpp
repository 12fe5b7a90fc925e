#include <gtest/gtest.h>

#include <cmath>

#include "demo/FreeCamera.h"
#include "support/Near.h"
#include "util/InputState.h"

namespace {

// From the scene's pose, the arrows fly along the view and sideways, a drag turns the view
// the way the pointer goes, and Shift makes both faster. The drag is taken once.
TEST(FreeCamera, ArrowsFlyAndADragTurnsFromTheScenesPose) {
    Camera scene;
    scene.position = Vec4(1, 2, 3, 1);
    FreeCamera camera(scene);
    InputState input;
    EXPECT_FALSE(camera.fly(input, 0.5));
    EXPECT_TRUE(nearVec4(camera.pose().position, scene.position, 0));

    input.up = true;
    EXPECT_TRUE(camera.fly(input, 0.5));  // one unit along -Z
    EXPECT_TRUE(nearVec4(camera.pose().position, Vec4(1, 2, 2, 1), 1e-6f));
    input.up = false;
    input.right = input.shift = true;
    camera.fly(input, 0.5);  // four units along +X
    EXPECT_TRUE(nearVec4(camera.pose().position, Vec4(5, 2, 2, 1), 1e-6f));

    input = InputState();
    input.dragX = 50;   // right: the view turns towards +X
    input.dragY = -25;  // up: and upwards
    EXPECT_TRUE(camera.fly(input, 0));
    const Vec4 forward = camera.pose().forward();
    const double yaw = 50 * FreeCamera::radiansPerPixel, pitch = 25 * FreeCamera::radiansPerPixel;
    EXPECT_NEAR(forward.x, std::sin(yaw) * std::cos(pitch), 1e-6);
    EXPECT_NEAR(forward.y, std::sin(pitch), 1e-6);
    EXPECT_EQ(input.dragX, 0);
    EXPECT_FALSE(camera.fly(input, 0));
}

}  // namespace
