/*
 * Unit tests pin down the matrix library's Mat4, Vec4, easing functions and Random generator
 * against exact or near values. The Mat4 tests cover construction, rotation order and handedness,
 * and inversion, including the singular case and the line it logs. They also cover the perspective
 * defaults and the two ways of reading angles back from a rotation. The Vec4 tests fix which
 * operators keep or combine w, and the Easing tests compare each curve with closed forms at its
 * ends and inside. The Random tests rely on a fixed starting state, so a copy replays the same
 * draws and skip() must match drawing one by one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "matrix/Easing.h"
#include "matrix/Mat4.h"
#include "matrix/Random.h"
#include "support/CapturedStdout.h"
#include "support/Near.h"

namespace {

// A default-built Mat4 is all zeros, while identity puts 1 at flat indices 0, 5, 10 and 15. That
// is why i % 5 == 0 picks out the diagonal of a 4x4 held in 16 floats.
TEST(Mat4, DefaultIsZeroAndIdentityHasOnesOnTheDiagonal) {
    Mat4 zero, id = Mat4::identity();
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(zero[i], 0.0f);
        EXPECT_EQ(id[i], (i % 5 == 0) ? 1.0f : 0.0f);
    }
}

// rotate() must leave the matrix bit for bit unchanged for an angle of 5e-7 but change it for
// 2e-6, so the negligible-angle cut-off lies between those two values. memcmp is used instead of a
// tolerance so that even a rounding change counts.
TEST(Mat4, RotateSkipsNegligibleAnglesBitForBit) {
    Mat4 a = Mat4::translation(1, 2, 3);
    Mat4 b = a;
    b.rotate(5e-7f, 0, 0);
    EXPECT_EQ(0, std::memcmp(a.m, b.m, sizeof a.m));
    b.rotate(2e-6f, 0, 0);
    EXPECT_NE(0, std::memcmp(a.m, b.m, sizeof a.m));
}

TEST(Mat4, RotateIsZYXProductAndFollowsTheRightHand) {
    Mat4 r = Mat4::identity();
    // rotate(x, y, z) must equal Rz * Ry * Rx, so the x turn reaches a vector first and the z turn
    // last.
    r.rotate(0.3f, -0.7f, 1.1f);
    EXPECT_TRUE(
        nearMat4(r, Mat4::rotationZ(1.1f) * Mat4::rotationY(-0.7f) * Mat4::rotationX(0.3f), 1e-5f));

    Mat4 y = Mat4::identity();
    // A quarter turn about y takes +x to -z, as the right-hand rule gives: cos(pi/2) = 0 lands in
    // x and -sin(pi/2) = -1 lands in z.
    y.rotate(0, static_cast<float>(M_PI / 2), 0);
    Vec4 v = y.transform(Vec4(1, 0, 0, 0));
    EXPECT_NEAR(v.x, 0, 1e-6);
    EXPECT_NEAR(v.z, -1, 1e-6);
}

TEST(Mat4, InverseTimesMatrixIsIdentity) {
    // Translation, rotation and non-uniform scale together exercise the general inverse, not a
    // transpose or a plain reciprocal of the scale.
    Mat4 m = Mat4::translation(1, -2, 3) * Mat4::rotationY(0.4f) * Mat4::scale(2, 3, 4);
    EXPECT_TRUE(nearMat4(m.inverse() * m, Mat4::identity(), 1e-5f));
    // scale() with a single argument must invert to the matching single-argument scale: 2 becomes
    // 0.5.
    EXPECT_TRUE(nearMat4(Mat4::scale(2).inverse(), Mat4::scale(0.5f), 1e-5f));
}

TEST(Mat4, SingularInverseLeavesOutputAndReturnsZeros) {
    Mat4 out = Mat4::translation(7, 7, 7);
    const Mat4 before = out;
    // scale(0.005) has determinant 0.005^3 = 1.25e-7, which invert() treats as singular. It
    // returns false and must not write to out, which is checked bit for bit against the copy taken
    // before the call.
    EXPECT_FALSE(Mat4::scale(0.005f).invert(out));  // determinant 1.25e-7
    EXPECT_EQ(0, std::memcmp(out.m, before.m, sizeof out.m));

    // The capture starts before inverse() so that the error line it prints on the same singular
    // matrix is caught. The returned matrix must be exactly the all-zero default Mat4.
    CapturedStdout captured;
    const Mat4 zero = Mat4::scale(0.005f).inverse();
    const std::string log = captured.text();
    EXPECT_TRUE(nearMat4(zero, Mat4(), 0));
    EXPECT_EQ(log, "ERROR: Mat4::inverse(): WTF               (matrix/Mat4.cpp)\n");
}

TEST(Mat4, PerspectiveDefaults) {
    // Passing -1 for every argument selects defaults, and the result must match
    // perspective(1.333333, pi/2, 0.1, 50).
    EXPECT_TRUE(nearMat4(Mat4::perspective(-1, -1, -1, -1),
                         Mat4::perspective(1.333333f, static_cast<float>(M_PI / 2), 0.1f, 50),
                         1e-5f));
    const Mat4 p = Mat4::perspective(16.0f / 9, 1.0f, 0.5f, 20);
    // Entry 11 of -1 and entry 15 of 0 make this a projective matrix, not an affine one.
    EXPECT_EQ(p[11], -1.0f);
    EXPECT_EQ(p[15], 0.0f);
    // A point in front of the camera lands inside the clip volume.
    Vec4 c = p.transform(Vec4(0, 0, -5, 1));
    // z = -5 lies between the near plane of 0.5 and the far plane of 20, so after the divide by w
    // its depth must fall strictly inside (-1, 1).
    EXPECT_GT(c.z / c.w, -1);
    EXPECT_LT(c.z / c.w, 1);
}

TEST(Mat4, EulerAnglesRecoverNonPositiveXZAndNonNegativeY) {
    // eulerAngles() recovers x and z only when they are not positive and y only when it is not
    // negative. rotationX(-0.5) therefore comes back as -0.5, while rotationX(0.5) gives x of
    // exactly 0.
    Vec4 a = Mat4::rotationX(-0.5f).eulerAngles();
    EXPECT_NEAR(a.x, -0.5, 1e-5);
    EXPECT_NEAR(a.y, 0, 1e-5);
    Vec4 b = Mat4::rotationX(0.5f).eulerAngles();
    EXPECT_EQ(b.x, 0);

    Mat4 r = Mat4::identity();
    r.rotate(-0.2f, 0.3f, -0.4f);
    Vec4 c = r.eulerAngles();
    EXPECT_NEAR(c.x, -0.2, 1e-5);
    EXPECT_NEAR(c.y, 0.3, 1e-5);
    EXPECT_NEAR(c.z, -0.4, 1e-5);
    EXPECT_EQ(c.w, 0);
}

// Any rotation, rolled, upside down or looking straight up or down, comes back from its
// angles through rotate().
TEST(Mat4, RotateAnglesGiveTheRotationBackThroughRotate) {
    // h is a quarter turn, the pitch at which the x and z turns act about the same axis (gimbal
    // lock); two of the poses sit exactly on it.
    const float h = static_cast<float>(M_PI / 2);
    const float poses[][3] = {{0, 0, 0},         {-0.2f, 0.3f, -0.4f}, {2.5f, -1.2f, 3.1f},
                              {0, 0, -3.1416f},  {0.7f, h, -0.3f},     {-1.9f, -h, 2.2f},
                              {3.0f, 1.5f, 0.1f}};
    for (const auto& p : poses) {
        Mat4 r = Mat4::identity();
        r.rotate(p[0], p[1], p[2]);
        // rotateAngles() need not return the input angles. It only has to return angles that
        // rebuild the same matrix through rotate(), with |y| at most a quarter turn.
        const Vec4 a = r.rotateAngles();
        Mat4 back = Mat4::identity();
        back.rotate(a.x, a.y, a.z);
        // Streaming the pose into the message names the failing case.
        EXPECT_TRUE(nearMat4(back, r, 2e-6f)) << p[0] << " " << p[1] << " " << p[2];
        EXPECT_LE(std::fabs(a.y), h);
    }
}

TEST(Vec4, Operations) {
    Vec4 v(3, 4, 0, 7);
    // normalise() returns the length before scaling, |(3, 4, 0)| = 5, and leaves w out of both the
    // length and the scaling, so w stays 7.
    EXPECT_EQ(v.normalise(), 5);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
    EXPECT_EQ(v.w, 7);

    Vec4 c = Vec4::colourFromBytes(255, 128, 0);
    // Each byte is divided by 255, so 128 / 255 = 0.5019608, and alpha defaults to 1.
    EXPECT_FLOAT_EQ(c.y, 0.5019608f);
    EXPECT_EQ(c.w, 1);

    EXPECT_EQ((Vec4(1, 2, 3, 1) + Vec4(1, 1, 1, 0)).w, 1);  // keeps the left w
    EXPECT_EQ((Vec4(1, 2, 3, 1) - Vec4(1, 1, 1, 1)).w, 0);  // subtracts w
    EXPECT_EQ((Vec4(1, 2, 3, 5) * 2).w, 5);
    // The cross product of x and y is z, with w 0 as for a direction.
    Vec4 x = Vec4(1, 0, 0, 0).cross(Vec4(0, 1, 0, 0));
    EXPECT_EQ(x.z, 1);
    EXPECT_EQ(x.w, 0);

    // lerp hits both ends, extrapolates linearly and never touches w.
    const Vec4 a(1, -2, 4, 1), b(3, 2, 0, 0);
    const float ts[] = {0, 0.25f, 1, 2};
    for (float t : ts) {
        // lerp computes a + (b - a) t on x, y and z only. At t = 2 it runs past b, for example x =
        // 1 + 2 * 2 = 5.
        const Vec4 l = lerp(a, b, t);
        EXPECT_FLOAT_EQ(l.x, 1 + 2 * t) << t;
        EXPECT_FLOAT_EQ(l.y, -2 + 4 * t) << t;
        EXPECT_FLOAT_EQ(l.z, 4 - 4 * t) << t;
        EXPECT_EQ(l.w, 1) << t;
    }
}

TEST(Easing, EndPointsAndDocumentedValues) {
    struct Case {
        const char* name;
        double value, expected;
    };
    // The arguments are change, duration and time. easeInSine(2, 3, 3) finishes at the full change
    // of 2. easeOutCubic(2, 4, 8) keeps its formula past the end: p = 8 / 4 = 2 gives 1 + (2 -
    // 1)^3 = 2, and times the change of 2 that is 4. The exponential curves don't reach their
    // ends: inExpo at 0 is 2^(10(0 - 1)) = 2^-10, and inOutExpo at 0 is half of that, 1/2048.
    const Case cases[] = {
        {"inOutSine 0", easeInOutSine(1, 1, 0), 0},
        {"inOutSine 0.5", easeInOutSine(1, 1, 0.5), 0.5},
        {"inOutSine 1", easeInOutSine(1, 1, 1), 1},
        {"inSine 1", easeInSine(2, 3, 3), 2},
        {"outSine 1", easeOutSine(2, 3, 3), 2},
        {"inOutCubic 0.25", easeInOutCubic(1, 1, 0.25), 0.0625},
        {"inOutCubic 0.5", easeInOutCubic(1, 1, 0.5), 0.5},
        {"inCubic", easeInCubic(1, 1, 0.5), 0.125},
        {"outCubic past end", easeOutCubic(2, 4, 8), 4},
        {"inExpo 0", easeInExpo(1, 1, 0), 0.0009765625},
        {"outExpo 1", easeOutExpo(1, 1, 1), 1 - 0.0009765625},
        {"inOutExpo 0", easeInOutExpo(1, 1, 0), 1.0 / 2048},
        {"inOutExpo 1", easeInOutExpo(1, 1, 1), 1 - 1.0 / 2048},
        {"linear", easeLinear(3, 2, 1), 1.5},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-12) << c.name;
    // A zero duration divides by zero, which in floating point gives infinity instead of stopping
    // the program.
    EXPECT_TRUE(std::isinf(easeLinear(3, 0, 1)));
}

// Inside the curves, where curves that agree at their ends part: each against its textbook
// form (cosines for the sines, powers of two for the exponentials) at a quarter and three
// quarters of the way, with a change of 2 over a duration of 4 so that both are applied.
TEST(Easing, InsideTheCurvesMatchTheirTextbookForms) {
    using Curve = double (*)(double, double, double);
    struct Case {
        const char* name;
        Curve curve;
        double quarter, threeQuarters;  // the shape at p = 0.25 and 0.75, for a change of 1
    };
    // These cosines are the sine curves' values at the quarter points, since sin(p pi/2) = cos((1
    // - p) pi/2). In the same way, 181.019... is 2^7.5 and 5.657... is 2^2.5, the exponential
    // forms 2^(10(p - 1)) at p = 0.25 and 0.75.
    const double c8 = std::cos(M_PI / 8), c38 = std::cos(3 * M_PI / 8);
    const Case cases[] = {
        {"linear", easeLinear, 0.25, 0.75},
        {"inSine", easeInSine, 1 - c8, 1 - c38},  // 1 - cos(p pi/2)
        {"outSine", easeOutSine, c38, c8},        // sin(p pi/2)
        {"inOutSine", easeInOutSine, (1 - std::sqrt(0.5)) / 2, (1 + std::sqrt(0.5)) / 2},
        {"inCubic", easeInCubic, 1.0 / 64, 27.0 / 64},
        {"outCubic", easeOutCubic, 37.0 / 64, 63.0 / 64},
        {"inOutCubic", easeInOutCubic, 1.0 / 16, 15.0 / 16},
        {"inExpo", easeInExpo, 1.0 / 181.01933598375618, 1.0 / 5.656854249492381},
        {"outExpo", easeOutExpo, 1 - 1 / 5.656854249492381, 1 - 1 / 181.01933598375618},
        {"inOutExpo", easeInOutExpo, 1.0 / 64, 63.0 / 64},
    };
    for (const Case& c : cases) {
        // curve(2, 4, 1) is a change of 2 at time 1 out of 4, so p = 0.25 and the expected shape
        // is doubled. For example, inOutCubic gives 4 * 0.25^3 = 1/16, times 2.
        EXPECT_NEAR(c.curve(2, 4, 1), 2 * c.quarter, 1e-12) << c.name;
        EXPECT_NEAR(c.curve(2, 4, 3), 2 * c.threeQuarters, 1e-12) << c.name;
    }
}

TEST(Random, FixedSequenceStartsAt41AndStaysInRange) {
    Random random;
    // Every default Random starts from the same state, and its first integer() is 41, as the next
    // test checks. Here the first unit() must be exactly 41 / 32767.
    EXPECT_EQ(random.unit(), 41.0f / 32767.0f);
    // 100000 draws check that unit() stays within [0, 1]. ASSERT stops at the first value out of
    // range instead of reporting thousands.
    for (int i = 0; i < 100000; ++i) {
        const float r = random.unit();
        ASSERT_GE(r, 0.0f);
        ASSERT_LE(r, 1.0f);
    }
}

TEST(Random, ACopyDrawsTheSameValuesAgain) {
    Random random;
    EXPECT_EQ(random.integer(), 41);
    // The copy takes the generator's state, so it replays the next three draws exactly.
    const Random here = random;
    const int next[3] = {random.integer(), random.integer(), random.integer()};
    Random again = here;
    for (int value : next) EXPECT_EQ(again.integer(), value);
}

TEST(Random, SkippingEqualsDrawing) {
    // Counts with every bit pattern the jump meets: none, one, odd and even runs, and as
    // many as the first cloud field's vertices, from a state other than the first.
    for (uint32_t draws : {0u, 1u, 2u, 3u, 7u, 36u, 44028u, 65535u}) {
        Random drawn, skipped;
        // Both generators draw once first, so the skip starts from a state other than the initial
        // one.
        drawn.integer();
        skipped.integer();
        for (uint32_t i = 0; i < draws; ++i) drawn.integer();
        skipped.skip(draws);
        // Both the state and the following draw must agree, which shows skip(n) advances exactly n
        // steps.
        EXPECT_EQ(skipped.state(), drawn.state()) << draws;
        EXPECT_EQ(skipped.integer(), drawn.integer()) << draws;
    }
    // Counts with the top bit set, too many to draw: two skips make one.
    Random once, twice;
    // 0x80000003 = 0x40000001 + 0x40000002, so two partial skips must land on the same state as
    // one skip with the top bit set.
    once.skip(0x80000003u);
    twice.skip(0x40000001u);
    twice.skip(0x40000002u);
    EXPECT_EQ(once.state(), twice.state());
}

}  // namespace
