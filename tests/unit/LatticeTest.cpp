#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "object/Node.h"
#include "object/Object.h"
#include "object/ObjectFactory.h"
#include "scene/lattice/BeatColours.h"
#include "scene/lattice/Lattice.h"
#include "scene/lattice/LightShafts.h"
#include "support/Near.h"

namespace {

TEST(Lattice, InverseTakesEveryRestPlaceBackToTheSlantedGrid) {
    const Lattice lattice;
    // Row i, column k before the tilt: (f + e, -h, -f + e) shifted by (-17.5, 13.125, 17.5).
    for (int n : {0, 1, 13, 14, 15, 150, 293}) {
        const int i = n / 14, k = n % 14;
        const float f = k * 2.5f + (i % 2 ? 1.25f : 0), e = i * 0.375f, h = i * 1.25f;
        EXPECT_TRUE(nearXyz(lattice.localPoints[n],
                            Vec4(f + e - 17.5f, -h + 13.125f, -f + e + 17.5f), 1e-4f));
        EXPECT_TRUE(
            nearXyz(lattice.inverse.transform(lattice.points[n]), lattice.localPoints[n], 1e-4f));
    }
    // The tilt moves the first place away from its grid place, and the axis stays a unit
    // vector along the tilted x.
    const Vec4 shift = lattice.orientation.transform(Vec4(-17.5f, 13.125f, 17.5f));
    EXPECT_TRUE(nearXyz(lattice.points[0] - shift, Vec4(1, 1.8f, 0), 1e-4f));
    EXPECT_NEAR(lattice.waveAxis.length(), 1, 1e-6);
    EXPECT_EQ(lattice.waveAxis.w, 0);
}

TEST(Lattice, WaveTravelsAlongTheLatticeAndScalesWithAmplitude) {
    const Lattice lattice;
    EXPECT_TRUE(nearXyz(lattice.waveOffset(100, 3.0, 1, 0), Vec4(0, 0, 0), 1e-4f));
    for (int n : {0, 57, 293}) {
        const Vec4& l = lattice.localPoints[n];
        for (double t : {0.0, 1.3, 4.0}) {
            const double a = std::sin((l.z + l.x) + l.y * 0.75 + t) * 0.75;
            EXPECT_TRUE(nearXyz(lattice.waveOffset(n, t, 1, 1),
                                lattice.waveAxis * static_cast<float>(a), 1e-4f));
        }
    }
    // A row moves as one; the wave travels from row to row.
    const Vec4 a = lattice.waveOffset(20, 0.5, 1, 1);
    EXPECT_TRUE(nearXyz(lattice.waveOffset(21, 0.5, 1, 1), a, 1e-4f));
    EXPECT_GT(std::fabs(a.x - lattice.waveOffset(34, 0.5, 1, 1).x), 0.01f);
}

TEST(Lattice, SweepStartsWithNothingAndEndsWithEveryShapeAt0_9375) {
    auto swept = [](double c) {
        int count = 0;
        for (int n = 0; n < Lattice::size; ++n)
            if (Lattice::column(n) - Lattice::row(n) > sweepBound(c)) ++count;
        return count;
    };
    EXPECT_EQ(sweepBound(0), 14);
    EXPECT_EQ(swept(0), 0);
    EXPECT_EQ(swept(0.01), 0);
    const int midway = swept(0.375);
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, Lattice::size);
    EXPECT_LT(swept(0.93), Lattice::size);
    EXPECT_EQ(swept(0.9375), Lattice::size);
    EXPECT_EQ(swept(2), Lattice::size);
}

// The colour of the three faces, all written alike.
Vec4 faceColour(const Object& shape) {
    const Vec4 c = shape.colour(shape.triangles[0]);
    for (int t = 0; t < 12; ++t) {
        const Vec4 other = shape.colour(shape.triangles[3 * t + 2]);
        EXPECT_EQ(other.x, c.x);
        EXPECT_EQ(other.z, c.z);
    }
    return c;
}

TEST(BeatColours, BlendsOverAQuarterSecondOnEachBeat) {
    Object shape = createCubeCorner(0.5f, 2.5f);
    BeatColours beats;
    EXPECT_FLOAT_EQ(beats.beats[1], 0.8390007f);
    EXPECT_FLOAT_EQ(beats.beats[5], 3.377999f);
    beats.apply(10, shape);  // the clock starts here: beat 0 at blend 0
    EXPECT_TRUE(nearXyz(faceColour(shape), BeatColours::paletteColour(0), 1e-6f));
    beats.apply(10.3, shape);  // past beat 0's blend: colour 1
    EXPECT_TRUE(nearXyz(faceColour(shape), BeatColours::paletteColour(1), 1e-6f));
    EXPECT_EQ(beats.beatIndex(), 1);
    beats.apply(10 + beats.beats[1] + 0.125, shape);  // halfway from colour 1 to 2
    const Vec4 half = (BeatColours::paletteColour(1) + BeatColours::paletteColour(2)) * 0.5f;
    EXPECT_TRUE(nearXyz(faceColour(shape), half, 1e-5f));
    EXPECT_EQ(faceColour(shape).w, 1);
    EXPECT_EQ(beats.beatIndex(), 1);
}

TEST(BeatColours, AJumpOfTheClockPlaysOneBeatPerFrameUntilTwelve) {
    Object shape = createCubeCorner(0.5f, 2.5f);
    BeatColours beats;
    beats.apply(27.7, shape);
    for (int frame = 1; frame <= 12; ++frame) {
        beats.apply(53.3 + frame / 60.0, shape);
        EXPECT_EQ(beats.beatIndex(), frame);
    }
    beats.apply(60, shape);
    EXPECT_EQ(beats.beatIndex(), 12);
    EXPECT_TRUE(nearXyz(faceColour(shape), BeatColours::paletteColour(0), 1e-6f));
}

// A few untilted cube corners at hand-picked places, searched from a source.
struct Arrangement {
    explicit Arrangement(std::vector<Vec4> places, int capacity = LightShafts::defaultMaxVerts)
        : placed(places.size()), rays(LightShafts::createShaftObject(capacity)) {
        for (size_t i = 0; i < places.size(); ++i) {
            placed[i].object = &shape;
            placed[i].position = places[i];
            nodes.push_back(&placed[i]);
        }
        shafts = std::make_unique<LightShafts>(&nodes, &rays, capacity);
    }

    Object shape = createCubeCorner(0.5f, 2.5f);
    std::vector<Node> placed;
    std::vector<Node*> nodes;
    Object rays;
    std::unique_ptr<LightShafts> shafts;
};

TEST(LightShafts, NoShapeNearbyLeavesOnlyTheSource) {
    Arrangement a({Vec4(10, 0, 0), Vec4(0, -4.5f, 0)});
    a.shafts->rebuild(Vec4(0, 0, 3));
    EXPECT_EQ(a.rays.numVertices, 1);
    EXPECT_EQ(a.rays.numTriangles, 0);
    EXPECT_TRUE(nearXyz(a.rays.vertex(0), Vec4(0, 0, 3), 1e-4f));
    EXPECT_EQ(a.shafts->numNearby(), 0);
}

TEST(LightShafts, ShapeNearbyWhoseEdgesAllLieOutsideTheRadiusAddsNothing) {
    // Its arms reach away from the source: every edge point is 3.65 or more from it.
    Arrangement a({Vec4(-3.9f, 0, 0)});
    a.shafts->rebuild(Vec4(0, 0, 3));
    EXPECT_EQ(a.shafts->numNearby(), 1);
    EXPECT_EQ(a.rays.numVertices, 1);
    EXPECT_EQ(a.rays.numTriangles, 0);
}

TEST(LightShafts, LoneShapeLightsEveryEdgeFromItsInnerCorner) {
    Arrangement a({Vec4(1, 0, 0)});
    const Vec4 source(0, 0, 3);
    a.shafts->rebuild(source);
    ASSERT_EQ(a.rays.numTriangles, 6);
    EXPECT_EQ(a.rays.numVertices, 13);
    // Edge (2, 4) starts at the face's inner corner, which is lit at once.
    const Vec4 start = a.shape.vertex(2) + Vec4(1, 0, 0, 0);
    EXPECT_TRUE(nearXyz(a.rays.vertex(1), source + (start - source) * 2, 1e-4f));
    for (int t = 0; t < 6; ++t) {
        EXPECT_EQ(a.rays.triangles[3 * t], 0);
        EXPECT_EQ(a.rays.triangles[3 * t + 1], 1 + 2 * t);
        EXPECT_EQ(a.rays.triangles[3 * t + 2], 2 + 2 * t);
        // The far end of each shaft is twice as far as the lit part, within the radius.
        const Vec4 far = a.rays.vertex(2 + 2 * t);
        const float dx = (far.x - source.x) / 2, dy = (far.y - source.y) / 2;
        EXPECT_LE(std::sqrt(dx * dx + dy * dy), 2.5f + 2.5f / 32);
    }
    EXPECT_EQ(a.rays.colours[3], 1);
    EXPECT_EQ(a.rays.colours[7], 0);
}

TEST(LightShafts, BlockingTestsTheWholeLineAgainstOtherShapesOnly) {
    const Vec4 source(0, 0, 10);
    const Vec4 point(-0.25f, 0.25f, -0.25f);  // the inner corner of the first shape's top face
    // Between the source and the point, and behind the source: both block.
    for (float z : {5.0f, 15.0f}) {
        Arrangement a({Vec4(0, 0, 0), Vec4(0, 0, z)});
        a.shafts->gatherNearby(source);
        EXPECT_TRUE(a.shafts->blocked(0, source, point)) << z;
    }
    // A shape never blocks its own edges.
    Arrangement alone({Vec4(0, 0, 0)});
    alone.shafts->gatherNearby(source);
    EXPECT_FALSE(alone.shafts->blocked(0, source, point));
    Arrangement apart({Vec4(0, 0, 0), Vec4(3.5f, 0, 5)});
    apart.shafts->gatherNearby(source);
    EXPECT_FALSE(apart.shafts->blocked(0, source, point));
}

TEST(LightShafts, BlockedEdgesAddNoShafts) {
    const Vec4 source(0, 0, 10);
    // A shaft's far vertex lies at twice its edge's distance from the source: below
    // z = -9 for edges of the shape at z = 0, above it for the shape at z = 5.
    auto lowerShafts = [](const Object* rays) {
        int count = 0;
        for (int t = 0; t < rays->numTriangles; ++t)
            if (rays->vertex(rays->triangles[3 * t + 1]).z < -9) ++count;
        return count;
    };
    Arrangement alone({Vec4(0, 0, 0)});
    alone.shafts->rebuild(source);
    EXPECT_EQ(lowerShafts(&alone.rays), 6);
    // The same shape right above it hides it from the source.
    Arrangement covered({Vec4(0, 0, 0), Vec4(0, 0, 5)});
    covered.shafts->rebuild(source);
    EXPECT_EQ(lowerShafts(&covered.rays), 0);
    EXPECT_GT(covered.rays.numTriangles, 0);
}

TEST(LightShaftsDeathTest, MoreShaftsThanTheObjectHoldsFailTheAssertion) {
    Arrangement a({Vec4(1, 0, 0)}, 7);  // room for the source and three shafts
    EXPECT_DEATH(
        a.shafts->rebuild(Vec4(0, 0, 3)),
        "rays->numVertices <= raysMaxVerts, file scene/lattice/LightShafts.cpp, line [0-9]+, "
        "a check for scene/KasaScene");
}

}  // namespace
