/*
 * Checks the mesh builders and Object's own helpers. It covers the counts, positions, normals,
 * texture coordinates and colours of the cube, plane, triangle, quad and cube-corner shapes, as
 * well as unshareVertices, computeFaceNormals, transform, the strip and bar setters,
 * Node::localMatrix, rayHitsTriangle and the colour fades. Object keeps flat arrays: four floats
 * per position, normal and colour, two per texture coordinate, and three uint16 indices per
 * triangle. The helpers normalAt and centroid index straight into those arrays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "matrix/Mat4.h"
#include "object/Node.h"
#include "object/Object.h"
#include "object/ObjectFactory.h"
#include "support/Near.h"

namespace {

// Normals hold four floats per vertex. The w slot is kept, and face normals set it to 0.
Vec4 normalAt(const Object& o, int i) {
    const float* n = &o.normals[4 * i];
    return Vec4(n[0], n[1], n[2], n[3]);
}

// The centroid of triangle k.
Vec4 centroid(const Object& o, int k) {
    // The three vertex indices of triangle k.
    const uint16_t* t = &o.triangles[3 * k];
    Vec4 c = (o.vertex(t[0]) + o.vertex(t[1]) + o.vertex(t[2])) * (1.0f / 3);
    // w is reset to exactly 1, because the sum of three 1s times 1/3 need not round to 1 in float.
    return Vec4(c.x, c.y, c.z, 1);
}

// 36 vertices for 12 triangles means no corner is shared. Normals stay empty until
// computeFaceNormals runs.
TEST(Shapes, CubeFaceNormalsAreAxesPointingOutward) {
    Object cube = createCube();
    ASSERT_EQ(36, cube.numVertices);
    ASSERT_EQ(12, cube.numTriangles);
    EXPECT_FALSE(cube.texCoords.empty());
    EXPECT_TRUE(cube.normals.empty());
    EXPECT_TRUE(cube.colours.empty());
    EXPECT_EQ(-1, cube.materialId);
    EXPECT_TRUE(cube.opaque);

    cube.computeFaceNormals();
    std::set<std::tuple<int, int, int>> directions;
    for (int k = 0; k < 12; ++k) {
        // The face normal is read at the triangle's first corner.
        const Vec4 n = normalAt(cube, cube.triangles[3 * k]);
        // For a unit vector, the absolute components sum to 1 only when it lies on an axis; (0.6,
        // 0.8, 0), for example, sums to 1.4.
        EXPECT_NEAR(1, std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z), 1e-6) << "axis " << k;
        EXPECT_EQ(0, n.w);
        // Outward: the normal points the same way as the face's centroid from the centre.
        EXPECT_GT(n.dot(centroid(cube, k)), 0.4f) << "triangle " << k;
        // Rounding reduces each normal to an axis direction. Six distinct ones over 12 triangles
        // means each face direction appears, two triangles to a face.
        directions.insert({static_cast<int>(std::lround(n.x)), static_cast<int>(std::lround(n.y)),
                           static_cast<int>(std::lround(n.z))});
    }
    EXPECT_EQ(6u, directions.size());
    // Every quad's triangles map onto the unit square: first (0,0),(0,1),(1,1).
    EXPECT_EQ(0, cube.texCoords[0]);
    EXPECT_EQ(1, cube.texCoords[3]);
    EXPECT_EQ(1, cube.texCoords[4]);
    EXPECT_EQ(1, cube.texCoords[10]);
    EXPECT_EQ(0, cube.texCoords[11]);
}

// createPlane(2, 4) puts its corners at x = ±1 and z = ±2, in the y = 0 plane. Each of the 6
// unshared vertices faces +y and has alpha 1.
TEST(Shapes, PlaneFacesUpWithItsCornersAtHalfTheSize) {
    Object plane = createPlane(2, 4);
    ASSERT_EQ(6, plane.numVertices);
    ASSERT_EQ(2, plane.numTriangles);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(nearVec4(normalAt(plane, i), Vec4(0, 1, 0, 0), 1e-5f));
        const Vec4 p = plane.vertex(i);
        EXPECT_EQ(1, std::fabs(p.x));
        EXPECT_EQ(2, std::fabs(p.z));
        EXPECT_EQ(0, p.y);
        EXPECT_EQ(1, plane.colours[4 * i + 3]);
    }
}

// createTriangle(2, 4) is centred on the origin: its base runs from x = -1 to 1 at y = -2, and its
// apex is at y = 2. No normals or texture coordinates are made.
TEST(Shapes, TriangleKeepsItsThreeSharedVertices) {
    Object t = createTriangle(2, 4);
    ASSERT_EQ(3, t.numVertices);
    ASSERT_EQ(1, t.numTriangles);
    EXPECT_TRUE(nearVec4(t.vertex(0), Vec4(-1, -2, 0, 1), 1e-5f));
    EXPECT_TRUE(nearVec4(t.vertex(1), Vec4(1, -2, 0, 1), 1e-5f));
    EXPECT_TRUE(nearVec4(t.vertex(2), Vec4(0, 2, 0, 1), 1e-5f));
    EXPECT_TRUE(t.normals.empty());
    EXPECT_TRUE(t.texCoords.empty());
}

// A positive z in the cross product means counter-clockwise seen from +z. For corners (-1,-2),
// (3,-2) and (3,4), the edges (4,0,0) and (4,6,0) give z = 24.
TEST(Shapes, QuadRunsCounterClockwiseFromBottomLeftAndFacesPlusZ) {
    Object q = createQuad(-1, -2, 3, 4, Vec4(0.5f, 0.25f, 1, 0.75f));
    ASSERT_EQ(4, q.numVertices);
    ASSERT_EQ(2, q.numTriangles);
    EXPECT_TRUE(nearVec4(q.vertex(0), Vec4(-1, -2, 0, 1), 1e-5f));
    EXPECT_TRUE(nearVec4(q.vertex(1), Vec4(3, -2, 0, 1), 1e-5f));
    EXPECT_TRUE(nearVec4(q.vertex(2), Vec4(3, 4, 0, 1), 1e-5f));
    EXPECT_TRUE(nearVec4(q.vertex(3), Vec4(-1, 4, 0, 1), 1e-5f));
    for (int k = 0; k < 2; ++k) {
        const uint16_t* t = &q.triangles[3 * k];
        const Vec4 a = q.vertex(t[0]);
        EXPECT_GT((q.vertex(t[1]) - a).cross(q.vertex(t[2]) - a).z, 0) << "triangle " << k;
    }
    // Both triangles together cover all four corners.
    const std::set<uint16_t> used(q.triangles.begin(), q.triangles.end());
    EXPECT_EQ(4u, used.size());
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(nearVec4(q.colour(i), Vec4(0.5f, 0.25f, 1, 0.75f), 1e-5f));
    }
    EXPECT_EQ(-1, q.materialId);
}

// Every vertex lies on one of the planes x, y or z = 0.5, with an exact unit-axis normal and a red
// channel of 1. Triangle k uses vertices 3k+1, 3k+2 and 3k. The 36 vertices form blocks of 12 per
// plane.
TEST(Shapes, CubeCornerLiesOnThreePlanesWithOutwardNormals) {
    Object m = createCubeCorner(1, 0.5f);
    ASSERT_EQ(36, m.numVertices);
    ASSERT_EQ(12, m.numTriangles);
    for (int i = 0; i < 36; ++i) {
        const Vec4 p = m.vertex(i);
        EXPECT_TRUE(p.x == 0.5f || p.y == 0.5f || p.z == 0.5f) << "vertex " << i;
        const Vec4 n = normalAt(m, i);
        const bool axis = (n.x == 1 && n.y == 0 && n.z == 0) ||
                          (n.x == 0 && n.y == 1 && n.z == 0) || (n.x == 0 && n.y == 0 && n.z == 1);
        EXPECT_TRUE(axis) << "normal " << i << " (" << n.x << ", " << n.y << ", " << n.z << ")";
        EXPECT_EQ(1, m.colours[4 * i]);
    }
    // The provoking-vertex pass turns every triangle one step: (a, b, c) -> (b, c, a).
    EXPECT_EQ(1, m.triangles[0]);
    EXPECT_EQ(2, m.triangles[1]);
    EXPECT_EQ(0, m.triangles[2]);
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(3 * k + 1, m.triangles[3 * k]);
        EXPECT_EQ(3 * k + 2, m.triangles[3 * k + 1]);
        EXPECT_EQ(3 * k, m.triangles[3 * k + 2]);
    }
    // Each face's normal is that of its plane: y, then z, then x.
    EXPECT_TRUE(nearVec4(normalAt(m, 0), Vec4(0, 1, 0, 0), 1e-5f));
    EXPECT_TRUE(nearVec4(normalAt(m, 12), Vec4(0, 0, 1, 0), 1e-5f));
    EXPECT_TRUE(nearVec4(normalAt(m, 24), Vec4(1, 0, 0, 0), 1e-5f));
    // The flap reaches out to -(h + flap).
    EXPECT_EQ(-1.0f, m.vertex(1).z);
}

// Each triangle corner becomes its own vertex, in corner order. Triangle (2, 0, 1) therefore
// copies source vertices 2, 0 and 1, and the triangle becomes (0, 1, 2); copy.texCoords[0] is
// source vertex 2's u, which is 2.
TEST(Shapes, UnshareVerticesOfOneTriangleKeepsCornerOrder) {
    Object source(3, 1);
    source.positions = {1, 2, 3, 1, 4, 5, 6, 1, 7, 8, 9, 1};
    source.setTriangle(0, 2, 0, 1);
    source.texCoords = {0, 0.5f, 1, 1.5f, 2, 2.5f};
    source.normals.resize(12);
    source.materialId = 7;
    source.opaque = false;

    Object copy = source.unshareVertices();
    ASSERT_EQ(3, copy.numVertices);
    EXPECT_TRUE(nearVec4(copy.vertex(0), Vec4(7, 8, 9, 1), 1e-5f));
    EXPECT_TRUE(nearVec4(copy.vertex(1), Vec4(1, 2, 3, 1), 1e-5f));
    EXPECT_TRUE(nearVec4(copy.vertex(2), Vec4(4, 5, 6, 1), 1e-5f));
    EXPECT_EQ(2, copy.texCoords[0]);
    EXPECT_EQ(0, copy.triangles[0]);
    EXPECT_EQ(1, copy.triangles[1]);
    EXPECT_EQ(2, copy.triangles[2]);
    // Only positions, colours and texture coordinates travel.
    EXPECT_TRUE(copy.normals.empty());
    EXPECT_TRUE(copy.colours.empty());
    EXPECT_EQ(-1, copy.materialId);
    EXPECT_TRUE(copy.opaque);
}

// Normals are written triangle by triangle, so a later triangle overwrites shared vertices.
// Triangle (0,1,2) gives (1,0,0) × (0,1,0) = +z, and triangle (0,3,1) gives (0,0,1) × (1,0,0) =
// +y. Vertex 2 is used only by the first triangle and keeps +z; vertices 0 and 1 end with +y.
TEST(Shapes, SharedVertexKeepsTheLastTrianglesNormal) {
    Object o(4, 2);
    o.positions = {0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1};
    o.triangles = {0, 1, 2, 0, 3, 1};  // faces +z, then +y... shares 0, 1
    o.computeFaceNormals();
    EXPECT_TRUE(nearVec4(normalAt(o, 2), Vec4(0, 0, 1, 0), 1e-5f));
    EXPECT_TRUE(nearVec4(normalAt(o, 0), Vec4(0, 1, 0, 0), 1e-5f));
    EXPECT_TRUE(nearVec4(normalAt(o, 1), Vec4(0, 1, 0, 0), 1e-5f));
}

TEST(Shapes, TransformAppliesTheMatrixToEveryPosition) {
    Object t = createTriangle(2, 2);
    // The rightmost matrix acts first. Vertex 0 at (-1,-1,0) is scaled to (-2,-2,0) and then moved
    // to (-1,0,3).
    t.transform(Mat4::translation(1, 2, 3) * Mat4::scale(2));
    EXPECT_TRUE(nearVec4(t.vertex(0), Vec4(-1, 0, 3, 1), 1e-5f));
    EXPECT_TRUE(nearVec4(t.vertex(2), Vec4(1, 4, 3, 1), 1e-5f));
}

// 128 vertices form 64 pairs. Even indices are on the outer radius 3, odd indices on the inner
// radius 2.5. The angle starts at +y and turns towards +x, so a full turn's last pair lands on the
// first.
TEST(Strips, ArcOfFullTurnClosesTheRing) {
    Object strip(128, 126);
    setStripTriangles(strip);
    setArcStrip(strip, 2 * M_PI, 3, 0.5f);
    EXPECT_TRUE(nearVec4(strip.vertex(126), strip.vertex(0), 1e-5f));
    EXPECT_TRUE(nearVec4(strip.vertex(127), strip.vertex(1), 1e-5f));
    // Angle 0 points up, the inner edge is `width` closer to the centre.
    EXPECT_TRUE(nearVec4(strip.vertex(0), Vec4(0, 3, 0, 1), 1e-5f));
    EXPECT_TRUE(nearVec4(strip.vertex(1), Vec4(0, 2.5f, 0, 1), 1e-5f));
    // A quarter turn ends on +x.
    setArcStrip(strip, M_PI / 2, 3, 0.5f);
    EXPECT_TRUE(nearVec4(strip.vertex(126), Vec4(3, 0, 0, 1), 1e-5f));
    EXPECT_TRUE(nearVec4(strip.vertex(127), Vec4(2.5f, 0, 0, 1), 1e-5f));
    // Triangles k: (2k, 2k+1, 2k+3), (2k, 2k+3, 2k+2).
    const uint16_t expected[6] = {10, 11, 13, 10, 13, 12};
    // Pair k = 5 gives triangles 10 and 11, at indices 30 to 35. The last triangle, 125, comes
    // from k = 62 and is (124, 127, 126).
    for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i], strip.triangles[30 + i]);
    EXPECT_EQ(127, strip.triangles[3 * 125 + 1]);
}

TEST(Strips, BarIsAnAxisAlignedQuadAroundTheXAxis) {
    Object bar(4, 2);
    // With these arguments, the bar spans x from -1 to 3 and y from -1 to 1.
    setBar(bar, -1, 3, 2);
    EXPECT_TRUE(nearVec4(bar.vertex(0), Vec4(-1, -1, 0, 1), 1e-5f));
    EXPECT_TRUE(nearVec4(bar.vertex(1), Vec4(3, -1, 0, 1), 1e-5f));
    EXPECT_TRUE(nearVec4(bar.vertex(2), Vec4(3, 1, 0, 1), 1e-5f));
    EXPECT_TRUE(nearVec4(bar.vertex(3), Vec4(-1, 1, 0, 1), 1e-5f));
}

// localMatrix is translation × rotationY × rotationX × orientation. Applied to a vector,
// orientation acts first, then the x rotation, then the y rotation, then the move.
TEST(Nodes, LocalMatrixRotatesXFirstThenY) {
    Node node;
    node.rotation = Vec4(0.5f, -0.5f, 0, 0);
    const Mat4 expected = Mat4::rotationY(-0.5f) * Mat4::rotationX(0.5f);
    const Mat4 local = node.localMatrix();
    EXPECT_TRUE(nearMat4(local, expected, 1e-6f));

    // Translation comes last, on top of orientation and rotation.
    node.position = Vec4(1, 2, 3);
    node.orientation = Mat4::rotationZ(0.3f);
    const Mat4 full = Mat4::translation(1, 2, 3) * expected * Mat4::rotationZ(0.3f);
    const Mat4 withTranslation = node.localMatrix();
    EXPECT_TRUE(nearMat4(withTranslation, full, 1e-6f));
}

struct RayCase {
    const char* name;
    Vec4 origin, direction;
    bool hit;
};

// The ray is treated as a whole line: a triangle behind the origin still counts as hit. Directions
// within the 1e-5 determinant tolerance of the plane are refused. The slanted ray from (0,0,1)
// meets z = 0 at (0.5, 0.5), inside the triangle.
TEST(Rays, MoellerTrumboreCases) {
    const Vec4 a(0, 0, 0), b(2, 0, 0), c(0, 2, 0);
    const RayCase cases[] = {
        {"through the centroid from the front", Vec4(0.66f, 0.66f, 5), Vec4(0, 0, -1, 0), true},
        {"through the centroid, triangle behind the origin", Vec4(0.66f, 0.66f, 5),
         Vec4(0, 0, 1, 0), true},
        {"in the triangle's plane", Vec4(-1, 0.5f, 0), Vec4(1, 0, 0, 0), false},
        {"nearly in the plane (det within 1e-5)", Vec4(-1, 0.5f, 0), Vec4(1, 0, 1e-6f, 0), false},
        {"past edge b-c", Vec4(1.5f, 1.5f, 1), Vec4(0, 0, -1, 0), false},
        {"left of edge a-c", Vec4(-0.1f, 1, 1), Vec4(0, 0, -1, 0), false},
        {"below edge a-b", Vec4(1, -0.1f, 1), Vec4(0, 0, -1, 0), false},
        {"slanted through the inside", Vec4(0, 0, 1), Vec4(0.5f, 0.5f, -1, 0), true},
    };
    for (const RayCase& rc : cases)
        EXPECT_EQ(rc.hit, rayHitsTriangle(rc.origin, rc.direction, a, b, c)) << rc.name;
}

// A fade lasting 1.5 sets all 16 colour floats to one level. At 0.75 both directions give 1 -
// sqrt(0.5), about 0.293. From 1.5 on, the level stays at its end and the call returns true.
TEST(Fades, UpRisesFromZeroToOneAndDownFallsBack) {
    Object quad(4, 2);
    struct Case {
        bool up;
        double t;
        float level;
        bool done;
    };
    const Case cases[] = {
        {true, 0, 0, false},   {true, 0.75, 1 - std::sqrt(0.5f), false},
        {true, 1.5, 1, true},  {true, 9, 1, true},
        {false, 0, 1, false},  {false, 0.75, 1 - std::sqrt(0.5f), false},
        {false, 1.5, 0, true}, {false, 9, 0, true},
    };
    for (const Case& c : cases) {
        const bool done = c.up ? quad.fadeColoursUp(1.5f, c.t) : quad.fadeColoursDown(1.5f, c.t);
        EXPECT_EQ(c.done, done) << (c.up ? "up" : "down") << " at " << c.t;
        // An assertion rather than an expectation, so the first wrong float stops the test instead
        // of reporting all 16.
        for (int i = 0; i < 16; ++i)
            ASSERT_NEAR(c.level, quad.colours[i], 1e-6) << (c.up ? "up" : "down") << " at " << c.t;
    }
}

}  // namespace
