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

}  // namespace
