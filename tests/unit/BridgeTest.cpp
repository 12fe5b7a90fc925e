/*
 * Checks the bridge scene's camera flight and its choreography against poses and times worked out
 * by hand. The flight tests replay bridgeFlight() at fixed scene times from one base pose, then
 * compare position and orientation with values built from the same easing functions. The
 * choreography tests use Show to drive a BridgeChoreography over a six-point cloud and a
 * four-vertex overlay. Show advances at 60 frames per second in demo time, which is scene time
 * plus demoStart. The tests then read the overlay's first colour as the white veil, the cloud's
 * parameters as the twist, and the cloud's positions and the choreography's state. Show keeps its
 * frame counter between calls, so successive playTo calls must move forward in time unless a test
 * sets frame by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "matrix/Easing.h"
#include "matrix/Random.h"
#include "object/Object.h"
#include "scene/bridge/BridgeChoreography.h"
#include "scene/bridge/BridgeFlight.h"
#include "support/Near.h"

namespace {

// --- the camera flight -------------------------------------------------------------------

Camera basePose() {
    // This is the shared starting pose: replay composes the flight's segments onto it, and later
    // tests expect the flight at t = 0 to equal it with zero tolerance.
    Camera c;
    c.position = Vec4(0.1f, 0.9f, -4.97f, 1);
    c.orientation.rotate(0, 0, -3.1415927f);
    return c;
}

// A fresh Camera is filled by replay. The boolean that replay returns, which is true only after
// the flight's end as EndsAfter59_5 shows, is dropped here.
Camera flightAt(double t) {
    Camera c;
    bridgeFlight().replay(t, basePose(), c);
    return c;
}

void expectPose(const Camera& c, const Vec4& position, const Mat4& orientation, float tolerance) {
    EXPECT_TRUE(nearXyz(c.position, position, tolerance));
    EXPECT_TRUE(nearMat4(c.orientation, orientation, tolerance));
}

TEST(BridgeFlight, HasTwentyNineSegmentsAndStartsAtTheBasePose) {
    EXPECT_EQ(bridgeFlight().segments.size(), 29u);
    const Camera base = basePose();
    // The tolerance is zero, so no segment may move the camera at time 0.
    expectPose(flightAt(0), base.position, base.orientation, 0);
}

TEST(BridgeFlight, TheSquaringUpAt19_4DiscardsEveryEarlierRotation) {
    // Orientation: segment 7 resets it; 8 and 9 (started earlier, placed later) cancel out
    // and 12 has not moved yet. Position: 3, then the orbit of 5, then 6, 10 and 11 (not
    // quite finished).
    const double t = 19.45;
    const Camera c = flightAt(t);
    const float theta = static_cast<float>(-3.7887608456611632);
    const float x = -3.9f, z = -4.97f;
    // The base x and z are rotated by theta for the orbit, and y is raised by 1 and lowered by
    // 0.65. The 4 * easeInSine term is segment 11's ease, which started at 15.5 s and lasts 4 s.
    // At 19.45 s its progress is 3.95 / 4 = 0.9875, so the segment is not quite finished.
    const Vec4 expected(
        x * std::cos(theta) + z * std::sin(theta), 1.9f - 0.65f,
        -x * std::sin(theta) + z * std::cos(theta) + 5 - 4 * easeInSine(1, 1, (t - 15.5) / 4), 1);
    expectPose(c, expected, Mat4::identity(), 1e-5f);
}

TEST(BridgeFlight, TheCutAt43_5DiscardsEverythingBeforeIt) {
    // At exactly 43.5 s the pose is the cut's fixed one with zero tolerance. At 0.01 s earlier y
    // still differs by more than 0.01, so the cut is a jump and not a blend.
    expectPose(flightAt(43.5), Vec4(0.1f, 1.9f, -3, 1), Mat4::identity(), 0);
    EXPECT_GT(std::fabs(flightAt(43.49).position.y - 1.9f), 0.01f);

    // Later only segments 27, 28 and 29 shape the pose, in that order.
    const double t = 50;
    // xo is segment 27's progress over 15 s from 43.5 s, and s is segment 29's progress over 12 s
    // from 47.5 s. At t = 50 these are easeOutExpo of 6.5 / 15 and easeInOutSine of 2.5 / 12.
    const double xo = easeOutExpo(1, 1, (t - 43.5) / 15), s = easeInOutSine(1, 1, (t - 47.5) / 12);
    Mat4 turn = Mat4::identity();
    turn.rotate(static_cast<float>(-0.3141592741012573 * xo),
                static_cast<float>(-1.884955644607544 * xo), 0);
    expectPose(flightAt(t), Vec4(0.1 - 4 * xo + 1.5 * s, 1.9 + xo, -3 + xo - 4.5 * s, 1), turn,
               1e-5f);
}

TEST(BridgeFlight, EndsAfter59_5) {
    // replay returns false up to and including 59.5 and true just after it, so 59.5 s is the
    // flight's last moment.
    const CameraPath path = bridgeFlight();
    Camera c;
    EXPECT_FALSE(path.replay(59.5, basePose(), c));
    EXPECT_TRUE(path.replay(59.51, basePose(), c));
}

// --- the choreography --------------------------------------------------------------------

constexpr double demoStart = 83.95;  // scene time 0 in demo time
constexpr int numPoints = 6;

struct Show {
    Show()
        : cloud(numPoints, 0), overlay(4, 2), choreography(&cloud, &overlay, basePose(), &random) {
        // The points lie along x at 0 to 5, so the burst check can compare each x with the same x
        // scaled by 1.02.
        for (int i = 0; i < numPoints; ++i) cloud.setVertex(i, Vec4(static_cast<float>(i), 1, -2));
        cloud.setAllColours(Vec4(1, 0.30980393f, 0, 0));
        overlay.setAllColours(Vec4(1, 1, 1, 1));
    }

    // Plays frames at 60 per second up to scene time `until`; returns the last result.
    bool playTo(double until) {
        // frame persists, so each call resumes where the last one stopped. With <=, until itself
        // is played when it falls on a frame.
        bool done = false;
        for (; frame * (1.0 / 60) <= until; ++frame) done = at(frame * (1.0 / 60));
        return done;
    }
    bool at(double t) { return choreography.advance(demoStart + t, camera); }

    // The twist the bridge's program gives point i (Test.vertex.glsl).
    float angle(int i) const { return i % 2 == 0 ? cloud.parameters.x : -cloud.parameters.x; }
    // The veil is 1 when fully white and 0 when clear.
    float veil() const { return overlay.colours[0]; }

    Object cloud;
    Object overlay;
    Random random;
    BridgeChoreography choreography;
    Camera camera;
    int frame = 0;
};

TEST(BridgeChoreography, OpensWhiteAtTheBasePoseAndClearsTheVeil) {
    Show show;
    // advance returns false while the scene is still running.
    EXPECT_FALSE(show.at(0));
    EXPECT_FLOAT_EQ(show.veil(), 1);
    expectPose(show.camera, basePose().position, basePose().orientation, 0);
    show.at(0.5);
    EXPECT_GT(show.veil(), 0);
    EXPECT_LT(show.veil(), 1);
    show.at(0.97);
    EXPECT_FLOAT_EQ(show.veil(), 0);
}

TEST(BridgeChoreography, TheVeilClearsEvenWhenTheSecondFrameComesLate) {
    Show show;
    show.at(0);
    show.at(3);  // no frame between 0.965 and 1.295 s
    // One frame at 3 s must still finish a fade that would have ended between frames.
    EXPECT_FLOAT_EQ(show.veil(), 0);
}

TEST(BridgeChoreography, TwistsTurnAlternatePointsOneFullTurnThenRestAtZero) {
    Show show;
    show.playTo(8.59);
    for (int i = 0; i < numPoints; ++i) EXPECT_EQ(show.angle(i), 0);

    show.playTo(8.62);  // the first frame after 8.6
    // lastTwist records the scene time of the frame that started the twist, which is the first 60
    // fps frame after 8.6 s.
    const float first = show.choreography.state().lastTwist;
    EXPECT_GT(first, 8.6f);
    EXPECT_LT(first, 8.63f);

    // Half a second into the twist the alternate points stand at plus and minus π, half of their
    // full turn. After 1.01 s the parameter is back at exactly 0.
    show.at(first + 0.5);
    EXPECT_NEAR(show.angle(0), M_PI, 1e-5);
    EXPECT_NEAR(show.angle(1), -M_PI, 1e-5);
    EXPECT_NEAR(show.angle(4), M_PI, 1e-5);
    show.at(first + 1.01);
    for (int i = 0; i < numPoints; ++i) EXPECT_EQ(show.angle(i), 0);

    // The at calls above did not advance frame, so frame is moved past first + 1.01 by hand to
    // keep playTo from replaying earlier times.
    show.frame = static_cast<int>((first + 1.01) * 60) + 1;
    show.playTo(17.3);
    EXPECT_GT(show.choreography.state().lastTwist, 17.25f);
    EXPECT_LT(show.choreography.state().lastTwist, 17.27f);

    // From 46 s on, one every time more than 5 s have passed.
    show.playTo(46.02);
    const float late = show.choreography.state().lastTwist;
    EXPECT_GE(late, 46);
    EXPECT_LT(late, 46.02f);
    // Exactly 5 s later no twist starts, because the rule needs more than 5 s. The next frame,
    // within 0.02 s, does start one.
    show.playTo(late + 5.0);
    EXPECT_EQ(show.choreography.state().lastTwist, late);
    show.playTo(late + 5.02);
    EXPECT_GT(show.choreography.state().lastTwist, late);
    EXPECT_NEAR(show.choreography.state().lastTwist, late + 5, 0.02);
}

TEST(BridgeChoreography, FlashesWhiteAroundTheCut) {
    Show show;
    show.at(0);
    const double v = 1 - std::sqrt(0.5);  // a quarter of the way along either fade
    show.at(43.25);
    EXPECT_NEAR(show.veil(), v, 1e-6);
    show.at(43.5);
    EXPECT_FLOAT_EQ(show.veil(), 1);
    show.at(43.75);
    EXPECT_NEAR(show.veil(), v, 1e-6);
    show.at(44.1);
    EXPECT_FLOAT_EQ(show.veil(), 0);
}

TEST(BridgeChoreography, JitterFrom49ThenBurstAndFadeToTheEnd) {
    Show show;
    // positions holds four floats per point (x, y, z, w). This copy is the rest state that the
    // jitter is measured against.
    const std::vector<float> rest = show.cloud.positions;
    show.playTo(48.99);
    EXPECT_EQ(show.cloud.positions, rest);
    // jitterStart stays negative until the jitter begins.
    EXPECT_LT(show.choreography.state().jitterStart, 0);

    show.playTo(49.02);
    EXPECT_GT(show.choreography.state().jitterStart, 49);
    float moved = 0;
    for (int i = 0; i < 4 * numPoints; ++i) {
        const float d = std::fabs(show.cloud.positions[i] - rest[i]);
        if (i % 4 == 3) {
            EXPECT_EQ(d, 0) << "w stays";
        } else {
            EXPECT_LE(d, 2 * 0.005f + 1e-6f);  // two frames of jitter
        }
        moved += d;
    }
    EXPECT_GT(moved, 0);

    // At 59.49 s the flight is still running and no burst has begun.
    EXPECT_FALSE(show.playTo(59.49));
    EXPECT_LT(show.choreography.state().burstStart, 0);
    EXPECT_FALSE(show.choreography.state().pathDone);
    const std::vector<float> before = show.cloud.positions;
    EXPECT_FALSE(show.at(59.52));  // jitter, then 2 % further out
    EXPECT_TRUE(show.choreography.state().pathDone);
    // 3572 / 60 ≈ 59.533 is the first frame after 59.52, so the later playTo calls keep the
    // regular frame grid.
    show.frame = 3572;  // carry on at 60 frames per second after 59.52
    for (int i = 0; i < numPoints; ++i)
        EXPECT_NEAR(show.cloud.positions[4 * i], 1.02f * before[4 * i], 1.02f * 0.005f + 1e-5f);
    const Camera finalPose = show.camera;

    // The white fade reaches 1 at 61.5 s while advance still returns false. The next frame after
    // that returns true and ends the scene.
    show.playTo(60.3);
    EXPECT_GT(show.veil(), 0.5f);
    EXPECT_FALSE(show.playTo(61.5));
    EXPECT_FLOAT_EQ(show.veil(), 1);
    EXPECT_TRUE(show.playTo(61.54));
    // The camera has held the flight's last pose through the burst and the fade.
    expectPose(show.camera, finalPose.position, finalPose.orientation, 0);
    // Two seconds of 1.02 per frame at 60 frames per second spread the points about 11 times.
    EXPECT_NEAR(show.cloud.positions[4 * 5] / before[4 * 5], std::pow(1.02, 122), 0.2);
}

}  // namespace
