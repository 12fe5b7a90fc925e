#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "matrix/Random.h"
#include "object/Object.h"
#include "scene/clouds/CloudEvents.h"
#include "scene/clouds/CloudField.h"
#include "scene/clouds/CloudFlight.h"
#include "support/Near.h"

namespace {

struct EventCase {
    double t;
    bool shiver;
    bool flash;
    int pattern;
};

// Every window is checked at or just beyond its bounds.
TEST(CloudEvents, WindowsAtTheirBounds) {
    const EventCase cases[] = {
        {0.0, false, false, 0},
        {1.424, false, false, 0},
        {1.425, true, false, 0},
        {1.902, true, false, 0},    // the shiver's last instant shows no pattern
        {1.9021, false, false, 1},  // just above it the diagonal wipe begins
        {2.419, false, false, 1},
        {2.4191, false, false, 0},
        {2.864, false, true, 0},
        {3.347, true, true, 0},
        {3.715, true, true, 0},
        {3.716, false, true, 0},
        {3.788, false, true, 0},
        {3.789, false, false, 0},
        {3.831, false, false, 3},
        {4.72, false, false, 3},
        {4.721, false, false, 0},
        {5.76, false, false, 3},
        {6.469, false, false, 3},
        {6.698, false, true, 0},
        {7.0, false, true, 0},
        {7.001, false, false, 0},
        {7.675, false, false, 0},
        {7.676, false, true, 0},
        {8.829, false, true, 0},
        {8.83, false, false, 0},
        {9.576, false, true, 0},  // the second beat of the flight
        {11.5, false, true, 2},
        {12.0, false, true, 2},
        {12.001, false, true, 0},
        {15.3, false, true, 3},
        {15.8, false, true, 3},
        {17.277, false, true, 5},
        {17.777, false, true, 5},
        {19.2, false, true, 4},
        {19.7, false, true, 4},
        {20.976, false, true, 0},  // the eighth and last flash
        {22.128, false, true, 0},  // the accumulated start lands a hair past 20.976
        {22.13, false, false, 0},
        {22.9, false, false, 0},  // no ninth flash: its start would be past 22
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(CloudEvents::shiverOn(c.t), c.shiver);
        EXPECT_EQ(CloudEvents::flashOn(c.t), c.flash);
        EXPECT_EQ(CloudEvents::patternAt(c.t), c.pattern);
    }
}

class CloudFlightTest : public testing::Test {
protected:
    const float flightStart = 6.682f;
    const float sceneEnd = 23.028f;
    const double duration = static_cast<double>(sceneEnd - flightStart);
    const CameraPath path = CloudFlight::path(flightStart, sceneEnd);
    const Camera base = CloudFlight::basePose();
};

TEST_F(CloudFlightTest, StartsAtTheBasePoseFacingTheCard) {
    EXPECT_NEAR(duration, 16.346, 1e-5);
    Camera camera;
    EXPECT_FALSE(path.replay(0, base, camera));
    EXPECT_TRUE(nearXyz(camera.position, Vec4(0, 0, 0, 1), 0));
    EXPECT_TRUE(nearMat4(camera.orientation, base.orientation, 0));
    // Tilted up by pi/6 from -z.
    EXPECT_TRUE(
        nearXyz(camera.forward(), Vec4(0, std::sin(M_PI / 6), -std::cos(M_PI / 6), 0), 1e-6f));
}

TEST_F(CloudFlightTest, BeforeTheTurnOnlyThePushActsAlongTheBaseDirection) {
    const double s = 0.1 * duration;
    Camera camera;
    EXPECT_FALSE(path.replay(s, base, camera));
    EXPECT_TRUE(nearMat4(camera.orientation, base.orientation, 0));
    const double p = s / duration;
    EXPECT_TRUE(
        nearXyz(camera.position, base.forward() * static_cast<float>(23 * p * p * p), 1e-6f));
}

TEST_F(CloudFlightTest, ThePushFollowsTheTurnAndTheRiseFollowsBoth) {
    // Replaying just beyond the end: every segment complete.
    Camera end;
    EXPECT_TRUE(path.replay(duration + 0.001, base, end));

    // The same pose built by hand in the segments' order.
    Mat4 turned = base.orientation;
    turned.rotate(0.2513274f, -0.6283185f, 0);
    const Vec4 forward = turned.transform(Vec4(0, 0, -1, 0));
    const Vec4 expected(23 * forward.x + 1, 23 * forward.y + 3, 23 * forward.z, 1);
    EXPECT_TRUE(nearXyz(end.position, expected, 1e-4f));
    Mat4 lowered = turned;
    lowered.rotate(-0.2827433f, 0, 0);
    EXPECT_TRUE(nearMat4(end.orientation, lowered, 1e-5f));
}

TEST_F(CloudFlightTest, AnyTimeAtOrBeyondTheEndGivesTheProjectorsFinalPose) {
    const Camera final = CloudFlight::finalPose(path, base);
    for (double s : {duration, duration + 0.001, 100.0, 100000.0}) {
        SCOPED_TRACE(s);
        Camera camera;
        path.replay(s, base, camera);
        EXPECT_TRUE(nearXyz(camera.position, final.position, 1e-5f));
        EXPECT_TRUE(nearMat4(camera.orientation, final.orientation, 1e-5f));
    }
    Camera midway;
    EXPECT_FALSE(path.replay(0.5 * duration, base, midway));
    EXPECT_GT((midway.position - final.position).length(), 5);
}

TEST_F(CloudFlightTest, ProjectorSitsTwelveUnitsBehindTheEndOfTheFlight) {
    const Camera final = CloudFlight::finalPose(path, base);
    Vec4 position;
    Mat4 orientation;
    CloudFlight::projectorPose(final, position, orientation);
    EXPECT_TRUE(nearXyz(position + final.forward() * 12, final.position, 1e-5f));
    EXPECT_EQ(position.w, 1);
    Mat4 turned = final.orientation;
    turned.rotate(-0.06283186f, -0.09424778f, 0);
    EXPECT_TRUE(nearMat4(orientation, turned, 0));
}

TEST(CloudFieldEffects, FlashNamesTheFifthOfParticlesLitThisTenthOfASecondAndLeavesTheColours) {
    Object cloud(36 * 12, 0);
    cloud.setAllColours(Vec4(0.5f, 0.6f, 0.7f, 0.8f));
    const std::vector<float> colours = cloud.colours;
    const uint32_t written = cloud.version.of(MeshArray::colours);
    // The particles' program lights every fifth particle from the first one, dims the rest.
    const struct {
        double t;
        bool on;
        float parameter;  // 1 + the first particle lit; 0: no flash
    } cases[] = {
        {7.72, true, 3},  // (int)(77.2) mod 5 = 2: particles 2, 7
        {7.85, true, 4},  // moved on to particles 3, 8
        {7.99, true, 5},  // (int)(79.9) mod 5 = 4
        {8.0, true, 1},   // and round again to particles 0, 5, 10
        {7.9, false, 0},
    };
    for (const auto& c : cases) {
        CloudField::flash(cloud, c.t, c.on);
        EXPECT_EQ(cloud.parameters.x, c.parameter) << c.t;
    }
    EXPECT_EQ(cloud.colours, colours);
    EXPECT_EQ(cloud.version.of(MeshArray::colours), written) << "no colour is uploaded again";
}

TEST(CloudFieldEffects, ShiverHandsItsDrawsToTheProgramAndSkipsThem) {
    Object cloud(72, 0);
    const std::vector<float> rest = cloud.positions;
    const uint32_t written = cloud.version.of(MeshArray::positions);

    Random random;
    random.skip(70000);  // a state whose high half is not 0
    for (int frame = 0; frame < 2; ++frame) {
        const uint32_t state = random.state();
        CloudField::shiver(cloud, true, random);
        EXPECT_EQ(cloud.parameters.y, 1);
        // The state exactly, from its two halves, as the program puts it together.
        EXPECT_EQ(static_cast<uint32_t>(cloud.parameters.z) << 16 |
                      static_cast<uint32_t>(cloud.parameters.w),
                  state);
        // One draw a vertex a frame, and no more.
        Random expected;
        expected.skip(70000 + 72 * (frame + 1));
        EXPECT_EQ(random.state(), expected.state());
    }
    const uint32_t after = random.state();
    CloudField::shiver(cloud, false, random);
    EXPECT_EQ(cloud.parameters.y, 0);
    EXPECT_EQ(random.state(), after) << "no draw without a shiver";
    EXPECT_EQ(cloud.positions, rest);
    EXPECT_EQ(cloud.version.of(MeshArray::positions), written) << "no position is uploaded again";
}

}  // namespace
