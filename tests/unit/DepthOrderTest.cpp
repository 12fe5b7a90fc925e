#include <gtest/gtest.h>

#include <vector>

#include "matrix/Angles.h"
#include "matrix/Mat4.h"
#include "object/Object.h"
#include "renderer/DepthOrder.h"

namespace {

Object cloudAt(const std::vector<float>& zs) {
    Object cloud(static_cast<uint16_t>(zs.size()), 0);
    // Off the axis: only the distance along the view counts.
    for (size_t i = 0; i < zs.size(); ++i)
        cloud.setVertex(static_cast<int>(i), Vec4(static_cast<float>(i), 0, zs[i], 1));
    return cloud;
}

TEST(DepthOrder, NearestFirstAlongTheViewWithTiesInCloudOrder) {
    struct Case {
        const char* what;
        std::vector<float> zs;
        Mat4 toCamera;
        std::vector<uint16_t> order;
    };
    const Case cases[] = {
        {"in front of the camera (looking down -z)", {-5, -1, -3}, Mat4::identity(), {1, 2, 0}},
        {"equal distances keep the cloud's order",
         {-2, -1, -2, -1},
         Mat4::identity(),
         {1, 3, 0, 2}},
        {"camera moved back past the points",
         {-5, -1, -3},
         Mat4::translation(0, 0, -10),
         {1, 2, 0}},
        {"camera turned round: the order reverses", {-5, -1, -3}, Mat4::rotationY(piF), {0, 2, 1}},
    };
    DepthOrder depthOrder;
    for (const Case& c : cases) {
        EXPECT_EQ(depthOrder.nearestFirst(cloudAt(c.zs), c.toCamera), c.order) << c.what;
    }
}

// Given the projection, a point is left out only where its shape cannot reach the picture:
// past the edges by more than the shape's reach and the rounding allowed for.
TEST(DepthOrder, LeavesOutOnlyThePointsWhoseShapesCannotReachThePicture) {
    const float edge = 1 + DepthOrder::shapeReach;  // clip x / w where a shape still reaches
    struct Case {
        const char* what;
        Vec4 point;  // in camera space; the identity projection makes it the clip position
        bool kept;
    };
    const Case cases[] = {
        {"inside the picture", Vec4(0.5f, -0.5f, -1, 1), true},
        {"its shape reaches in from the right", Vec4(edge, 0, -1, 1), true},
        {"its shape reaches in from below", Vec4(0, -edge, -1, 1), true},
        {"within the rounding allowed for", Vec4(edge + 0.004f, 0, -1, 1), true},
        {"beyond the shape's reach", Vec4(edge + 0.01f, 0, -1, 1), false},
        {"far above", Vec4(0, 3, -1, 1), false},
        {"behind the camera", Vec4(0, 0, 0, -1), false},
    };
    DepthOrder depthOrder;
    const Mat4 projection = Mat4::identity();
    for (const Case& c : cases) {
        Object cloud(1, 0);
        cloud.setVertex(0, c.point);
        EXPECT_EQ(depthOrder.nearestFirst(cloud, Mat4::identity(), &projection).size(),
                  c.kept ? 1u : 0u)
            << c.what;
    }
}

}  // namespace
