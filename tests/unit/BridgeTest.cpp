#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "matrix/Easing.h"
#include "object/Object.h"
#include "scene/GeomShaderTestScene.h"
#include "scene/bridge/BridgeChoreography.h"
#include "scene/bridge/BridgeFlight.h"
#include "support/CapturedStdout.h"
#include "support/Near.h"
#include "support/StdoutToStderr.h"

namespace {

Object* mesh(std::initializer_list<Vec4> vertices, std::initializer_list<int> triangles) {
    Object* m = new Object(static_cast<uint16_t>(vertices.size()),
                           static_cast<uint16_t>(triangles.size() / 3));
    int i = 0;
    for (const Vec4& v : vertices) {
        m->positions[i++] = v.x;
        m->positions[i++] = v.y;
        m->positions[i++] = v.z;
        m->positions[i++] = v.w;
    }
    i = 0;
    for (int index : triangles) m->triangles[i++] = static_cast<uint16_t>(index);
    return m;
}

int cloudSize(const Object& m, float spacing) {
    Object* cloud = createEdgePointCloud(m, spacing, "test mesh");
    const int n = cloud->numVertices;
    delete cloud;
    return n;
}

// Two unit-ish triangles sharing the edge 3-4; vertices 1 and 2 are unused.
Object* twoTriangles() {
    return mesh(
        {Vec4(0, 0, 0), Vec4(9, 9, 9), Vec4(9, 9, 9), Vec4(1, 0, 0), Vec4(0, 1, 0), Vec4(1, 1, 0)},
        {0, 3, 4, 3, 5, 4});
}

TEST(EdgePointCloud, StringsPointsAlongEachDistinctEdgeOnce) {
    Object* m = twoTriangles();
    Object* cloud = createEdgePointCloud(*m, 0.25f, "test mesh");
    // Edges of length 1 give 4 points, the diagonal 3-4 (sqrt 2) gives 5; the shared edge,
    // met again as 4-3, gives nothing.
    ASSERT_EQ(cloud->numVertices, 4 + 5 + 4 + 4 + 4);
    EXPECT_EQ(cloud->numTriangles, 0);
    // The first edge runs from vertex 0 towards vertex 3 and stops short of its end point.
    const float firstEdge[4][4] = {
        {0, 0, 0, 1}, {0.25f, 0, 0, 1}, {0.5f, 0, 0, 1}, {0.75f, 0, 0, 1}};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(cloud->positions[4 * i + c], firstEdge[i][c]);
    // The next edge starts at vertex 3 itself.
    EXPECT_FLOAT_EQ(cloud->positions[16], 1);
    EXPECT_FLOAT_EQ(cloud->positions[17], 0);
    delete cloud;
    delete m;
}

TEST(EdgePointCloud, SkipsShortEdgesAndTheEdgeBetweenVerticesOneAndTwo) {
    const Vec4 a(0, 0, 0), b(2, 0, 0), c(0, 2, 0);
    struct Case {
        const char* what;
        std::vector<int> triangles;
        int points;
    } cases[] = {
        {"edges 0-1, 1-2, 2-0", {0, 1, 2}, 8 + 0 + 8},
        {"edges 2-1 and 1-2 both skipped", {2, 1, 0}, 0 + 8 + 8},
        {"the edge met reversed in a second triangle", {0, 1, 2, 1, 0, 2}, 16},
    };
    for (const Case& k : cases) {
        Object* m = new Object(3, static_cast<uint16_t>(k.triangles.size() / 3));
        const Vec4 corners[3] = {a, b, c};
        for (int i = 0; i < 3; ++i) {
            m->positions[4 * i] = corners[i].x;
            m->positions[4 * i + 1] = corners[i].y;
            m->positions[4 * i + 2] = corners[i].z;
            m->positions[4 * i + 3] = 1;
        }
        for (size_t i = 0; i < k.triangles.size(); ++i) m->triangles[i] = k.triangles[i];
        EXPECT_EQ(cloudSize(*m, 0.25f), k.points) << k.what;
        delete m;
    }

    // An edge shorter than the spacing adds nothing; one just long enough adds its start.
    Object* small =
        mesh({Vec4(0, 0, 0), Vec4(5, 5, 5), Vec4(5, 5, 5), Vec4(0.2f, 0, 0), Vec4(0, 0.3f, 0)},
             {0, 3, 4});
    EXPECT_EQ(cloudSize(*small, 0.25f), 0 + 1 + 1);  // 0-3 is 0.2, 3-4 is 0.36, 4-0 is 0.3
    delete small;
}

TEST(EdgePointCloud, CoarserSpacingGivesTwoThirdsOfThePoints) {
    Object* m = mesh({Vec4(0, 0, 0), Vec4(5, 5, 5), Vec4(5, 5, 5), Vec4(3, 0, 0), Vec4(0, 3, 0)},
                     {0, 3, 4});
    const int fine = cloudSize(*m, 0.05f), coarse = cloudSize(*m, 0.075f);
    EXPECT_NEAR(static_cast<double>(coarse) / fine, 2.0 / 3.0, 0.01) << fine << " " << coarse;
    delete m;
}

TEST(EdgePointCloud, MoreThanAnObjectHoldsIsFatalAndNamesTheMeshAndCount) {
    // 1250 / 2^-6 = 80000 points on one edge.
    Object* m = mesh({Vec4(0, 0, 0), Vec4(5, 5, 5), Vec4(5, 5, 5), Vec4(1250, 0, 0)}, {0, 3, 3});
    EXPECT_EXIT(ON_STDERR(createEdgePointCloud(*m, 0.015625f, "data/huge.obj")),
                testing::ExitedWithCode(1), "data/huge.obj has 80000 points");
    delete m;
    // Far more than memory holds: counted, never built.
    Object* far = mesh({Vec4(0, 0, 0), Vec4(5, 5, 5), Vec4(5, 5, 5), Vec4(1e18f, 0, 0)}, {0, 3, 3});
    EXPECT_EXIT(ON_STDERR(createEdgePointCloud(*far, 0.05f, "data/far.obj")),
                testing::ExitedWithCode(1), "data/far.obj has [0-9]{18,} points");
    delete far;
}

TEST(EdgePointCloud, EdgesOfNoFiniteLengthAddNoPoints) {
    const float nan = std::nanf(""), inf = INFINITY;
    // Edges 0-3 and 3-4 touch the broken vertex; 4-0 is 2 long, 8 points at 0.25.
    for (const Vec4& broken : {Vec4(nan, 0, 0), Vec4(inf, -inf, 0)}) {
        Object* m =
            mesh({Vec4(0, 0, 0), Vec4(5, 5, 5), Vec4(5, 5, 5), broken, Vec4(0, 2, 0)}, {0, 3, 4});
        EXPECT_EQ(cloudSize(*m, 0.25f), 8);
        delete m;
    }
}

std::string tempFile(const std::string& name, const std::string& contents) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path) << contents;
    return path;
}

TEST(ImportMesh, TriangulatesQuadsAndKeepsOnlyPositionsAndColours) {
    const std::string path = tempFile(
        "quad.obj",
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvn 0 0 1\nvt 0 0\nf 1/1/1 2/1/1 3/1/1 4/1/1\n");
    Object* m = importMesh(path.c_str());
    EXPECT_EQ(m->numVertices, 4);
    EXPECT_EQ(m->numTriangles, 2);
    EXPECT_EQ(m->normals, nullptr);
    EXPECT_EQ(m->texCoords, nullptr);
    EXPECT_EQ(m->meshSpaceTransform, nullptr);
    EXPECT_EQ(m->meshSpaceTransformOffsets, nullptr);
    ASSERT_NE(m->colours, nullptr);
    EXPECT_FLOAT_EQ(m->colours[0], 1);
    delete m;
}

TEST(ImportMesh, ASecondMeshIsReportedAndOnlyTheFirstKept) {
    // Two materials keep two meshes apart.
    tempFile("two.mtl", "newmtl a\nKd 1 0 0\nnewmtl b\nKd 0 1 0\n");
    const std::string path =
        tempFile("two.obj",
                 "mtllib two.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 5 5 5\nv 6 5 5\nv 5 6 5\nv 6 6 5\n"
                 "usemtl a\nf 1 2 3\nusemtl b\nf 4 5 6\nf 5 7 6\n");
    CapturedStdout captured;
    Object* m = importMesh(path.c_str());
    const std::string log = captured.text();
    EXPECT_NE(log.find("ERROR: scene has 2 meshes, didn't expect that"), std::string::npos) << log;
    EXPECT_NE(log.find("(scene/GeomShaderTestScene.cpp)"), std::string::npos) << log;
    EXPECT_EQ(m->numTriangles, 1);
    delete m;
}

TEST(ImportMesh, AnUnreadableFileIsFatal) {
    EXPECT_EXIT(ON_STDERR(importMesh("no/such/mesh.obj")), testing::ExitedWithCode(1),
                "ERROR: Failed to import no/such/mesh.obj");
}

// --- the camera flight -------------------------------------------------------------------

Camera basePose() {
    Camera c;
    c.position = Vec4(0.1f, 0.9f, -4.97f, 1);
    c.orientation.rotate(0, 0, -3.1415927f);
    return c;
}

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
    const Vec4 expected(
        x * std::cos(theta) + z * std::sin(theta), 1.9f - 0.65f,
        -x * std::sin(theta) + z * std::cos(theta) + 5 - 4 * easeInSine(1, 1, (t - 15.5) / 4), 1);
    expectPose(c, expected, Mat4::identity(), 1e-5f);
}

TEST(BridgeFlight, TheCutAt43_5DiscardsEverythingBeforeIt) {
    expectPose(flightAt(43.5), Vec4(0.1f, 1.9f, -3, 1), Mat4::identity(), 0);
    EXPECT_GT(std::fabs(flightAt(43.49).position.y - 1.9f), 0.01f);

    // Later only segments 27, 28 and 29 shape the pose, in that order.
    const double t = 50;
    const double xo = easeOutExpo(1, 1, (t - 43.5) / 15), s = easeInOutSine(1, 1, (t - 47.5) / 12);
    Mat4 turn = Mat4::identity();
    turn.rotate(static_cast<float>(-0.3141592741012573 * xo),
                static_cast<float>(-1.884955644607544 * xo), 0);
    expectPose(flightAt(t), Vec4(0.1 - 4 * xo + 1.5 * s, 1.9 + xo, -3 + xo - 4.5 * s, 1), turn,
               1e-5f);
}

TEST(BridgeFlight, EndsAfter59_5) {
    const CameraPath path = bridgeFlight();
    Camera c;
    EXPECT_FALSE(path.replay(59.5, basePose(), c));
    EXPECT_TRUE(path.replay(59.51, basePose(), c));
}

// --- the choreography --------------------------------------------------------------------

constexpr double demoStart = 83.95;  // scene time 0 in demo time
constexpr int numPoints = 6;

struct Show {
    Show() : cloud(numPoints, 0), overlay(4, 2), choreography(&cloud, &overlay, basePose()) {
        for (int i = 0; i < numPoints; ++i) {
            float* p = cloud.positions + 4 * i;
            p[0] = static_cast<float>(i);
            p[1] = 1;
            p[2] = -2;
            p[3] = 1;
        }
        cloud.setAllColours(Vec4(1, 0.30980393f, 0, 0));
        overlay.setAllColours(Vec4(1, 1, 1, 1));
    }

    // Plays frames at 60 per second up to scene time `until`; returns the last result.
    bool playTo(double until) {
        bool done = false;
        for (; frame * (1.0 / 60) <= until; ++frame) done = at(frame * (1.0 / 60));
        return done;
    }
    bool at(double t) { return choreography.advance(demoStart + t, camera); }

    float angle(int i) const { return cloud.colours[4 * i + 3]; }
    float veil() const { return overlay.colours[0]; }

    Object cloud;
    Object overlay;
    BridgeChoreography choreography;
    Camera camera;
    int frame = 0;
};

TEST(BridgeChoreography, OpensWhiteAtTheBasePoseAndClearsTheVeil) {
    Show show;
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
    EXPECT_FLOAT_EQ(show.veil(), 0);
}

TEST(BridgeChoreography, TwistsTurnAlternatePointsOneFullTurnThenRestAtZero) {
    Show show;
    show.playTo(8.59);
    for (int i = 0; i < numPoints; ++i) EXPECT_EQ(show.angle(i), 0);

    show.playTo(8.62);  // the first frame after 8.6
    const float first = show.choreography.lastTwist;
    EXPECT_GT(first, 8.6f);
    EXPECT_LT(first, 8.63f);

    show.at(first + 0.5);
    EXPECT_NEAR(show.angle(0), M_PI, 1e-5);
    EXPECT_NEAR(show.angle(1), -M_PI, 1e-5);
    EXPECT_NEAR(show.angle(4), M_PI, 1e-5);
    show.at(first + 1.01);
    for (int i = 0; i < numPoints; ++i) EXPECT_EQ(show.angle(i), 0);

    show.frame = static_cast<int>((first + 1.01) * 60) + 1;
    show.playTo(17.3);
    EXPECT_GT(show.choreography.lastTwist, 17.25f);
    EXPECT_LT(show.choreography.lastTwist, 17.27f);

    // From 46 s on, one every time more than 5 s have passed.
    show.playTo(46.02);
    const float late = show.choreography.lastTwist;
    EXPECT_GE(late, 46);
    EXPECT_LT(late, 46.02f);
    show.playTo(late + 5.0);
    EXPECT_EQ(show.choreography.lastTwist, late);
    show.playTo(late + 5.02);
    EXPECT_GT(show.choreography.lastTwist, late);
    EXPECT_NEAR(show.choreography.lastTwist, late + 5, 0.02);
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
    const std::vector<float> rest(show.cloud.positions, show.cloud.positions + 4 * numPoints);
    show.playTo(48.99);
    EXPECT_EQ(std::vector<float>(show.cloud.positions, show.cloud.positions + 4 * numPoints), rest);
    EXPECT_LT(show.choreography.jitterStart, 0);

    show.playTo(49.02);
    EXPECT_GT(show.choreography.jitterStart, 49);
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

    EXPECT_FALSE(show.playTo(59.49));
    EXPECT_LT(show.choreography.burstStart, 0);
    EXPECT_FALSE(show.choreography.pathDone);
    const std::vector<float> before(show.cloud.positions, show.cloud.positions + 4 * numPoints);
    EXPECT_FALSE(show.at(59.52));  // jitter, then 2 % further out
    EXPECT_TRUE(show.choreography.pathDone);
    show.frame = 3572;  // carry on at 60 frames per second after 59.52
    for (int i = 0; i < numPoints; ++i)
        EXPECT_NEAR(show.cloud.positions[4 * i], 1.02f * before[4 * i], 1.02f * 0.005f + 1e-5f);
    const Camera finalPose = show.camera;

    show.playTo(60.3);
    EXPECT_GT(show.veil(), 0.5f);
    EXPECT_FALSE(show.playTo(61.5));
    EXPECT_FLOAT_EQ(show.veil(), 1);
    EXPECT_TRUE(show.playTo(61.54));
    expectPose(show.camera, finalPose.position, finalPose.orientation, 0);
    // Two seconds of 1.02 per frame at 60 frames per second spread the points about 11 times.
    EXPECT_NEAR(show.cloud.positions[4 * 5] / before[4 * 5], std::pow(1.02, 122), 0.2);
}

}  // namespace
