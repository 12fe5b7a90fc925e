/*
 * Unit tests for CubeChoreography, plus one timing helper of ProjectionScene. Each test builds a
 * cloud Object whose mesh-space offsets carry cube centres and hands it to addCubes, which hangs
 * one child node per cube under a group node. The tests then drive takeOver, move, tumble,
 * saveForAssembly and assemble in that order. They read the shared progress record (flights,
 * tumble cursor, saved positions and angles) directly, and capture stdout to check warnings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "matrix/Mat4.h"
#include "matrix/Random.h"
#include "object/Node.h"
#include "object/Object.h"
#include "renderer/Camera.h"
#include "scene/Cues.h"
#include "scene/ProjectionScene.h"
#include "scene/projection/CubeChoreography.h"
#include "support/CapturedStdout.h"
#include "support/Near.h"
#include "util/DemoClock.h"

namespace {

// A cloud field object whose cubes have the given centres (36 vertices each, with the
// negated centre as every vertex's mesh-space offset).
Object cloudWithCubes(const std::vector<Vec4>& centres) {
    // The vertex count is a uint16_t at 36 per cube, so centres.size() must stay at or below 1820
    // (1821 cubes would need 65556 vertices).
    Object cloud(static_cast<uint16_t>(36 * centres.size()), 0);
    // Four floats per vertex.
    cloud.meshSpaceTransformOffsets.resize(4 * cloud.numVertices);
    for (size_t c = 0; c < centres.size(); ++c)
        for (int v = 0; v < 36; ++v) {
            // Vertex v of cube c starts at float 4 * (36c + v); for example, cube 1, vertex 0 is
            // at float 144.
            float* o = &cloud.meshSpaceTransformOffsets[4 * (36 * c + v)];
            o[0] = -centres[c].x;
            o[1] = -centres[c].y;
            o[2] = -centres[c].z;
            // w is -1, the negation of a centre's w of 1.
            o[3] = -1;
        }
    return cloud;
}

// A group of n cubes hanging in a grid in front of the camera, and their choreography.
struct CubesInView {
    // group and cube are declared before choreography, so they are constructed first and &group
    // already points at a built Node; reordering the members would break this.
    explicit CubesInView(int n) : choreography(&group) {
        std::vector<Vec4> centres;
        // A grid 20 cubes wide with 0.2 spacing from (-2, -2) at z = -6; cube 25 sits at (-1,
        // -1.8, -6).
        for (int i = 0; i < n; ++i)
            centres.push_back(Vec4((i % 20) * 0.2f - 2, (i / 20) * 0.2f - 2, -6, 1));
        // Every cube node shares the one cube object, as the takeover test checks.
        choreography.addCubes(cloudWithCubes(centres), &cube);
    }
    Node group;
    Object cube;
    CubeChoreography choreography;
};

// x, y and z are compared with float tolerance, w exactly.
void expectAt(const Vec4& a, const Vec4& b) {
    EXPECT_FLOAT_EQ(a.x, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_FLOAT_EQ(a.z, b.z);
    EXPECT_EQ(a.w, b.w);
}

TEST(CubeChoreography, SlotTablesMakeATwoLayerFrontWallAndA22By13Screen) {
    Node group;
    CubeChoreography cubes(&group);
    // Even front slots lie on the layer at z = -1, odd ones on the layer at z = -1.2625, shifted
    // by 0.125 in x and y.
    expectAt(cubes.frontSlots[0], Vec4(-0.6625f, -0.6625f, -1, 1));
    expectAt(cubes.frontSlots[1], Vec4(-0.5375f, -0.5375f, -1.2625f, 1));
    // Index 2 * (6 * row + col) with row 2 and col 3 gives slot 30, on the front layer, with
    // 0.2625 spacing.
    expectAt(cubes.frontSlots[2 * (6 * 2 + 3)],
             Vec4(0.2625f * 3 - 0.6625f, 0.2625f * 2 - 0.6625f, -1, 1));
    // Slot 71 = 2 * 35 + 1 is on the back layer; 35 = 6 * 5 + 5, so it is row 5, col 5 plus the
    // 0.125 shift, making 72 slots from two 6 by 6 layers.
    expectAt(cubes.frontSlots[71],
             Vec4(0.2625f * 5 + 0.125f - 0.6625f, 0.2625f * 5 + 0.125f - 0.6625f, -1.2625f, 1));

    std::set<float> xs, ys;
    for (const Vec4& s : cubes.screenSlots) {
        xs.insert(s.x);
        ys.insert(s.y);
        EXPECT_EQ(s.z, -2.0f);
    }
    // 22 columns by 13 rows gives the 286 screen slots.
    EXPECT_EQ(xs.size(), 22u);
    EXPECT_EQ(ys.size(), 13u);
    expectAt(cubes.screenSlots[0], Vec4(-2.75f, -1.625f, -2, 1));
    // From -2.75 to 2.5 in 21 steps and from -1.625 to 1.375 in 12 steps, the spacing is 0.25 both
    // ways.
    expectAt(cubes.screenSlots[285], Vec4(2.5f, 1.375f, -2, 1));
}

TEST(CubeChoreography, TakeOverShowsCubesWhereTheCloudCameraSawThemAndCullsTheRest) {
    Node groupNode;
    Node* group = &groupNode;
    CubeChoreography cubes(group);
    // The field sits at (4, 16, -20); the camera at (1, 2, 3) is pitched up by 0.3 rad.
    const Vec4 field(4, 16, -20, 1);
    Camera camera;
    camera.position = Vec4(1, 2, 3, 1);
    camera.orientation.rotate(0.3f, 0, 0);
    // Directions are given in camera space and turned into world space by the camera's
    // orientation.
    const Vec4 ahead = camera.orientation.transform(Vec4(0, 0, -5, 0));
    const Vec4 behind = camera.orientation.transform(Vec4(0, 0, 5, 0));
    const Vec4 aside = camera.orientation.transform(Vec4(6, 0, -5, 0));
    const Vec4 up = camera.orientation.transform(Vec4(0, 1, -5, 0));
    // Field-local centre of a cube at camera.position + d, so field + local lands exactly at that
    // world point.
    auto local = [&](const Vec4& d) { return camera.position + d - field; };
    const Object cloud = cloudWithCubes({local(ahead), local(behind), local(aside), local(up)});
    Object cube(36, 12);
    cubes.addCubes(cloud, &cube);
    ASSERT_EQ(group->children.size(), 4u);
    EXPECT_EQ(group->children[0]->object, &cube);

    // Kept to check that this node survives the culling and keeps its relative order.
    Node* upNode = group->children[3];
    // Two cubes are too few for the walls: a warning.
    quietly([&] { cubes.takeOver(field, Mat4::rotationZ(-0.2f), camera, 16.0f / 9); });
    // Behind the camera and far to the side are culled; the rest keep their order.
    ASSERT_EQ(group->children.size(), 2u);
    EXPECT_EQ(group->children[1], upNode);
    const Vec4& p = group->children[0]->position;
    // Positions after takeOver are relative to the camera, so the cube 5 units ahead ends at (0,
    // 0, -5).
    EXPECT_TRUE(nearXyz(p, Vec4(0, 0, -5, 1), 1e-4f));
    EXPECT_NEAR(upNode->position.y, 1, 1e-4f);
    // The inverse camera turn and the field's own spin, as Euler angles.
    EXPECT_NEAR(upNode->rotation.x, -0.3f, 1e-5f);
    EXPECT_NEAR(upNode->rotation.z, -0.2f, 1e-5f);
}

TEST(CubeChoreography, TooFewCubesWarnOnceAndNeverIndexPastTheList) {
    // 100 cubes is below the 286 the screen needs.
    CubesInView view(100);
    CubeChoreography* cubes = &view.choreography;
    Random random;
    const std::string log = captureStdout(
        [&] { cubes->takeOver(Vec4(0, 0, 0, 1), Mat4::identity(), Camera(), 16.0f / 9); });
    EXPECT_NE(log.find("WARN:  Only 100 cubes"), std::string::npos) << log;

    // 1801 frames at 60 fps, covering t = 0 to 30 s.
    for (int f = 0; f <= 60 * 30; ++f) {
        const double t = f / 60.0;
        cubes->move(t);
        if (t > Cues::projection::tumblesFrom) cubes->tumble(t, random);
    }
    // Flights start at cube n / 2 = 50 and run out at the last cube, 99, so there are 50 flights
    // instead of 72.
    EXPECT_EQ(cubes->progress.flights.size(), 50u);  // cubes 50 .. 99
    EXPECT_EQ(cubes->progress.flights.back().cubeIndex, 99);
    EXPECT_GT(cubes->progress.tumbleCount, 10);
    cubes->saveForAssembly();
    cubes->assemble(1);
    // Assembly still places cube 99 in its own screen slot although there are fewer than 286
    // cubes.
    expectAt(cubes->cubeGroup->children[99]->position, cubes->screenSlots[99]);
}

// The front wall takes cubes n / 2 to n / 2 + 71 and the screen takes 0 to 285; for 429, 214 + 71
// = 285 fits, and for 430, 215 + 71 = 286 falls outside.
TEST(CubeChoreography, CubeCountsOutsideWhatTheWallsFitWarnOnce) {
    // The screen takes 286 cubes; the front wall takes n/2 .. n/2 + 71, all screen cubes
    // only up to 429.
    const struct {
        int cubes;
        const char* warning;  // nullptr: none
    } cases[] = {
        {285, "WARN:  Only 285 cubes left in view of the cloud; the walls need 286"},
        {286, nullptr},
        {429, nullptr},
        {430,
         "WARN:  430 cubes left in view of the cloud, outside 286..429: some front-wall cubes "
         "are not screen cubes"},
    };
    for (const auto& c : cases) {
        const std::string log = captureStdout([&] {
            // A fresh view per case, built inside the capture so each log holds only its own
            // output.
            CubesInView view(c.cubes);
            view.choreography.takeOver(Vec4(0, 0, 0, 1), Mat4::identity(), Camera(), 16.0f / 9);
        });
        if (c.warning == nullptr) {
            EXPECT_EQ(log, "") << c.cubes;
        } else {
            // The warning must open the log.
            EXPECT_EQ(log.find(c.warning), 0u) << log;
            // Searching from position 1 finds no second WARN, so the warning is given exactly
            // once.
            EXPECT_EQ(log.find("WARN", 1), std::string::npos) << log;
        }
    }
}

TEST(CubeChoreography, SeventyTwoFlightsOnePerFrameAtMostTwentyASecondLandingUpright) {
    // With 400 cubes the flights start at cube 200.
    CubesInView view(400);
    CubeChoreography* cubes = &view.choreography;
    cubes->move(0);
    EXPECT_TRUE(cubes->progress.flights.empty());  // t = 0 is not after the first flight time
    for (int f = 1; f <= 60 * 8; ++f) {
        const size_t before = cubes->progress.flights.size();
        cubes->move(f / 60.0);
        // At most one new flight per frame.
        EXPECT_LE(cubes->progress.flights.size(), before + 1);
    }
    ASSERT_EQ(cubes->progress.flights.size(), 72u);
    for (size_t k = 0; k < 72; ++k) {
        const CubeFlight& f = cubes->progress.flights[k];
        EXPECT_EQ(f.cubeIndex, 200 + static_cast<int>(k));
        expectAt(f.toPosition, cubes->frontSlots[k]);
        if (k > 0) {
            // Starts at least 0.05 s apart, so at most 20 flights a second.
            EXPECT_GE(f.startTime - cubes->progress.flights[k - 1].startTime, 0.05);
        }
        const Node* cube = cubes->cubeGroup->children[f.cubeIndex];
        EXPECT_TRUE(nearXyz(cube->position, cubes->frontSlots[k], 1e-6f));
        EXPECT_EQ(cube->rotation.x, 0.0f);
        EXPECT_EQ(cube->rotation.y, 0.0f);
    }
    // Cubes that stayed behind keep spinning: cube i at i/n + 0.01 rad/s about x.
    EXPECT_NEAR(cubes->cubeGroup->children[100]->rotation.x, (0.25 + 0.01) * 8, 1e-3);
}

TEST(CubeChoreography, FirstFrameDoesNotSpin) {
    CubesInView view(10);
    CubeChoreography* cubes = &view.choreography;
    // The first move only sets the time base, so nothing turns yet.
    cubes->move(5.0);
    EXPECT_EQ(cubes->cubeGroup->children[9]->rotation.x, 0.0f);
    cubes->move(6.0);
    EXPECT_FLOAT_EQ(cubes->cubeGroup->children[9]->rotation.y, 0.0075f - 0.9f);
}

TEST(CubeChoreography, TumblesNeverRepeatACursorAndTurnFrontLayerCubesAQuarter) {
    CubesInView view(400);
    CubeChoreography* cubes = &view.choreography;
    Random random;
    std::set<int> frontLayer;
    // 15 s is enough for all 72 flights to land.
    for (int f = 0; f <= 60 * 15; ++f) cubes->move(f / 60.0);
    // Even flight indices 12 to 58 are rows 1 to 4 of the z = -1 layer (12 = 2 * (6 * 1 + 0), 58 =
    // 2 * (6 * 4 + 5)): 24 cubes.
    for (int k = 12; k <= 58; k += 2) frontLayer.insert(cubes->progress.flights[k].cubeIndex);

    int lastCursor = -1, lastCount = 0;
    double lastStart = -1;
    for (int f = 15 * 60 + 21; f <= 60 * 28; ++f) {
        const double t = f / 60.0;
        cubes->move(t);
        cubes->tumble(t, random);
        // A changed tumbleCount marks a newly started tumble.
        if (cubes->progress.tumbleCount != lastCount) {
            lastCount = cubes->progress.tumbleCount;
            EXPECT_NE(cubes->progress.tumbleCursor, lastCursor);
            lastCursor = cubes->progress.tumbleCursor;
            EXPECT_TRUE(frontLayer.count(cubes->progress.tumbleCube)) << cubes->progress.tumbleCube;
            // Due every 0.9 s from the first check, taken on the first frame after that.
            if (lastStart >= 0) {
                EXPECT_GE(t - lastStart, 0.9 - DemoClock::framePeriod - 1e-9);
            }
            lastStart = t;
            const Vec4 d = cubes->progress.tumbleTo - cubes->progress.tumbleFrom;
            // A quarter turn about x or about y: |dx| + |dy| equals pi / 2.
            EXPECT_FLOAT_EQ(std::fabs(d.x) + std::fabs(d.y), 1.5707964f);
        }
        if (cubes->progress.tumbleCube >= 0) {
            // A tumble lasts 0.25 s, so one is seen at most one frame past that.
            EXPECT_LE(t - cubes->progress.tumbleStart, 0.25 + DemoClock::framePeriod);
        }
    }
    EXPECT_GE(cubes->progress.tumbleCount, 13);
    // Once the tumble is over, the landed cube is set upright again by the next frame.
    while (cubes->progress.tumbleCube >= 0)
        cubes->tumble(cubes->progress.tumbleStart + 0.3, random);
    cubes->move(28.5);
    for (int k = 0; k < 72; ++k)
        EXPECT_EQ(cubes->cubeGroup->children[cubes->progress.flights[k].cubeIndex]->rotation.x,
                  0.0f);
}

TEST(CubeChoreography, AssemblySlidesTheFirst286CubesIntoTheScreen) {
    CubesInView view(300);
    CubeChoreography* cubes = &view.choreography;
    Node* last = cubes->cubeGroup->children[299];
    // Angles beyond one full turn, to check that saveForAssembly wraps them.
    for (Node* c : cubes->cubeGroup->children) c->rotation = Vec4(7.0f, -7.0f, 1.0f, 0);
    const Vec4 beyond = last->position;
    cubes->saveForAssembly();
    // 7 - 2π ≈ 0.717 and -7 + 2π ≈ -0.717.
    EXPECT_FLOAT_EQ(cubes->progress.savedAngles[0].x, static_cast<float>(7.0 - 6.2831855));
    EXPECT_FLOAT_EQ(cubes->progress.savedAngles[0].y, static_cast<float>(-7.0 + 6.2831855));
    // Saving wraps only the stored copy; the node keeps its angle.
    EXPECT_EQ(last->rotation.x, 7.0f);

    cubes->assemble(0.5f);
    const Vec4 half = cubes->cubeGroup->children[10]->position;
    // At 0.5 the position is halfway between the saved position and the screen slot.
    EXPECT_FLOAT_EQ(half.x, (cubes->progress.savedPositions[10].x + cubes->screenSlots[10].x) / 2);
    cubes->assemble(1);
    for (int i = 0; i < 286; ++i) {
        const Node* c = cubes->cubeGroup->children[i];
        expectAt(c->position, cubes->screenSlots[i]);
        EXPECT_EQ(c->rotation.x, 0.0f);
        EXPECT_EQ(c->rotation.y, 0.0f);
    }
    // Cube 299 is past the 286 screen cubes and is left where it was.
    expectAt(last->position, beyond);
}

}  // namespace

namespace {

TEST(ProjectionScene, StepEndsComeFromTheSinglePrecisionEndTime) {
    // 30.723 - 3 rounded to single precision; 30.723f - 2.5 kept in double precision.
    EXPECT_EQ(ProjectionScene::patternsEnd(30.723f), static_cast<double>(27.723f));
    // 30.723f widened to double, minus 2.5, with no rounding back to float.
    EXPECT_EQ(ProjectionScene::kasaFadeEnd(30.723f), static_cast<double>(30.723f) - 2.5);
    EXPECT_NEAR(ProjectionScene::kasaFadeEnd(30.723f), 28.223, 1e-6);
}

}  // namespace
