#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "object/EdgePointCloud.h"
#include "object/Object.h"
#include "support/StdoutToStderr.h"

namespace {

Object mesh(std::initializer_list<Vec4> vertices, std::initializer_list<int> triangles) {
    Object m(static_cast<uint16_t>(vertices.size()), static_cast<uint16_t>(triangles.size() / 3));
    int i = 0;
    for (const Vec4& v : vertices) m.setVertex(i++, v);
    i = 0;
    for (int index : triangles) m.triangles[i++] = static_cast<uint16_t>(index);
    return m;
}

int cloudSize(const Object& m, float spacing) {
    return createEdgePointCloud(m, spacing, "test mesh").numVertices;
}

TEST(EdgePointCloud, StringsPointsAlongEachDistinctEdgeOnce) {
    // Two triangles sharing the edge 3-4; vertices 1 and 2 are unused.
    const Object m = mesh(
        {Vec4(0, 0, 0), Vec4(9, 9, 9), Vec4(9, 9, 9), Vec4(1, 0, 0), Vec4(0, 1, 0), Vec4(1, 1, 0)},
        {0, 3, 4, 3, 5, 4});
    const Object cloud = createEdgePointCloud(m, 0.25f, "test mesh");
    // Edges of length 1 give 4 points, the diagonal 3-4 (sqrt 2) gives 5; the shared edge,
    // met again as 4-3, gives nothing.
    ASSERT_EQ(cloud.numVertices, 4 + 5 + 4 + 4 + 4);
    EXPECT_EQ(cloud.numTriangles, 0);
    // The first edge runs from vertex 0 towards vertex 3 and stops short of its end point.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(cloud.vertex(i).x, 0.25f * i);
        EXPECT_EQ(cloud.vertex(i).y, 0);
        EXPECT_EQ(cloud.vertex(i).w, 1);
    }
    // The next edge starts at vertex 3 itself.
    EXPECT_FLOAT_EQ(cloud.vertex(4).x, 1);
    EXPECT_FLOAT_EQ(cloud.vertex(4).y, 0);
}

TEST(EdgePointCloud, SkipsShortEdgesRepeatedEdgesAndTheEdgeBetweenVerticesOneAndTwo) {
    const Vec4 a(0, 0, 0), b(2, 0, 0), c(0, 2, 0);
    const struct {
        const char* what;
        Object mesh;
        int points;
    } cases[] = {
        {"edges 0-1, 1-2, 2-0", mesh({a, b, c}, {0, 1, 2}), 8 + 0 + 8},
        {"edges 2-1 and 1-2 both skipped", mesh({a, b, c}, {2, 1, 0}), 0 + 8 + 8},
        {"the edge met reversed in a second triangle", mesh({a, b, c}, {0, 1, 2, 1, 0, 2}), 16},
        // 0-3 is 0.2, shorter than the spacing; 3-4 (0.36) and 4-0 (0.3) add their starts.
        {"short edges",
         mesh({Vec4(0, 0, 0), Vec4(5, 5, 5), Vec4(5, 5, 5), Vec4(0.2f, 0, 0), Vec4(0, 0.3f, 0)},
              {0, 3, 4}),
         0 + 1 + 1},
        // Edges 0-3 and 3-4 touch a vertex of no finite place; 4-0 is 2 long.
        {"an edge to a NaN", mesh({a, b, b, Vec4(std::nanf(""), 0, 0), Vec4(0, 2, 0)}, {0, 3, 4}),
         8},
        {"an edge to infinity",
         mesh({a, b, b, Vec4(INFINITY, -INFINITY, 0), Vec4(0, 2, 0)}, {0, 3, 4}), 8},
    };
    for (const auto& k : cases) EXPECT_EQ(cloudSize(k.mesh, 0.25f), k.points) << k.what;
}

TEST(EdgePointCloud, CoarserSpacingGivesTwoThirdsOfThePoints) {
    const Object m = mesh(
        {Vec4(0, 0, 0), Vec4(5, 5, 5), Vec4(5, 5, 5), Vec4(3, 0, 0), Vec4(0, 3, 0)}, {0, 3, 4});
    const int fine = cloudSize(m, 0.05f), coarse = cloudSize(m, 0.075f);
    EXPECT_NEAR(static_cast<double>(coarse) / fine, 2.0 / 3.0, 0.01) << fine << " " << coarse;
}

TEST(EdgePointCloud, FillsAnObjectToTheLastPointItHolds) {
    // Two edges, 0-3 and 3-4 (the degenerate triangles add no others): 65534 points along
    // the first and one along the second, whose length goes past the object's 65535 only by
    // its fraction, so that every whole point still fits.
    const Object m = mesh({Vec4(0, 0, 0), Vec4(5, 5, 5), Vec4(5, 5, 5), Vec4(65534.5f, 0, 0),
                           Vec4(65534.5f, 1.7f, 0)},
                          {0, 3, 3, 3, 4, 4});
    const Object cloud = createEdgePointCloud(m, 1, "test mesh");
    ASSERT_EQ(cloud.numVertices, 65535);
    EXPECT_EQ(cloud.vertex(65534).x, 65534.5f);
    EXPECT_EQ(cloud.vertex(65534).y, 0);
}

TEST(EdgePointCloud, MoreThanAnObjectHoldsIsFatalAndNamesTheMeshAndCount) {
    // 1250 / 2^-6 = 80000 points on one edge.
    const Object m =
        mesh({Vec4(0, 0, 0), Vec4(5, 5, 5), Vec4(5, 5, 5), Vec4(1250, 0, 0)}, {0, 3, 3});
    EXPECT_EXIT(ON_STDERR(createEdgePointCloud(m, 0.015625f, "data/huge.obj")),
                testing::ExitedWithCode(1), "data/huge.obj has 80000 points");
    // Far more than memory holds: counted, never built.
    const Object far =
        mesh({Vec4(0, 0, 0), Vec4(5, 5, 5), Vec4(5, 5, 5), Vec4(1e18f, 0, 0)}, {0, 3, 3});
    EXPECT_EXIT(ON_STDERR(createEdgePointCloud(far, 0.05f, "data/far.obj")),
                testing::ExitedWithCode(1), "data/far.obj has [0-9]{18,} points");
    // One point past what an object holds, on the edge whose fraction used to hide it.
    const Object over = mesh({Vec4(0, 0, 0), Vec4(5, 5, 5), Vec4(5, 5, 5), Vec4(65534.5f, 0, 0),
                              Vec4(65534.5f, 2.7f, 0)},
                             {0, 3, 3, 3, 4, 4});
    EXPECT_EXIT(ON_STDERR(createEdgePointCloud(over, 1, "data/over.obj")),
                testing::ExitedWithCode(1), "data/over.obj has 65536 points");
}

}  // namespace
