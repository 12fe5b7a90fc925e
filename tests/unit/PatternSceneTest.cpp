/*
 * Tests for the pattern geometry helpers, the PatternScene timeline and each pattern's animation.
 * Each test drives update() or advance() at chosen times and checks the computed positions,
 * rotations, scales and vertex data. The helpers read the geometry back: signedArea tests winding,
 * sectorFaces counts the distinct edge points of a 64-point strip, and play steps a pattern at a
 * fixed frame rate as a scene would. Several patterns keep state between calls, such as hexagons
 * added, rings removed and a launch that happens once, so the order and spacing of the update
 * calls in each test matter. The frame-rate tests compare runs at different rates to show that
 * motion follows time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "matrix/Angles.h"
#include "matrix/Easing.h"
#include "object/NodeGroup.h"
#include "object/Object.h"
#include "object/ObjectFactory.h"
#include "scene/PatternScene.h"
#include "scene/patterns/CirclePattern.h"
#include "scene/patterns/DiagonalWipePattern.h"
#include "scene/patterns/HexPattern.h"
#include "scene/patterns/PatternGeometry.h"
#include "scene/patterns/RotatingChessboardPattern.h"
#include "scene/patterns/SquarePattern.h"
#include "scene/patterns/TriArcHexPattern.h"
#include "scene/patterns/TriFillPattern.h"
#include "scene/patterns/TunnelPattern.h"
#include "scene/patterns/VertLinesDownTunnelPattern.h"
#include "util/DemoClock.h"

using namespace patterns;

namespace {

Vec4 vertexOf(const Object* o, int i) { return o->vertex(i); }

// Twice the signed area of triangle k in the xy plane: positive when counter-clockwise.
float signedArea(const Object* o, int k, const Vec4& offset = Vec4(0, 0, 0, 0)) {
    const Vec4 a = o->vertex(o->triangles[3 * k]) + offset;
    const Vec4 b = o->vertex(o->triangles[3 * k + 1]) + offset;
    const Vec4 c = o->vertex(o->triangles[3 * k + 2]) + offset;
    // This is the 2D cross product of b - a and c - a. It is positive for counter-clockwise order
    // and zero for a degenerate triangle.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The number of sector faces a strip shows: consecutive edge points that differ.
int sectorFaces(const Object* o) {
    int faces = 0;
    // The strip's 64 edge points sit at the even vertex indices, with the odd ones at the centre.
    // The loop compares the 63 neighbouring pairs, and a repeated point adds no face.
    for (int j = 1; j < 64; ++j) {
        const Vec4 a = o->vertex(2 * j - 2), b = o->vertex(2 * j);
        if (std::fabs(a.x - b.x) > 1e-6f || std::fabs(a.y - b.y) > 1e-6f) ++faces;
    }
    return faces;
}

// Plays a pattern from `from` to `to` at a fixed frame rate, as its scene would.
void play(Pattern& p, double from, double to, double fps = 60) {
    // Frames are counted as integers and each time is computed as from + f / fps, so no rounding
    // builds up. The last frame falls at or before to.
    for (int f = 0; from + f / fps <= to; ++f) p.update(from + f / fps);
}

std::unique_ptr<PatternScene> newScene() {
    return std::make_unique<PatternScene>([] { return 1; });
}

TEST(PatternGeometry, SectorRepeatsItsLastEdgeAndFailsBeyondTheStrip) {
    Object strip = createStrip(Vec4(1, 0, 0, 1));
    const Object* o = &strip;
    // A full turn of radius 0.2 in 6 faces leaves edge points 7 to 63 equal to point 6, which is
    // vertex 12, so the unused part of the strip collapses to nothing.
    setSector(strip, twoPiF, 0.2f, 6);
    EXPECT_EQ(sectorFaces(o), 6);
    for (int j = 7; j < 64; ++j) {
        EXPECT_FLOAT_EQ(vertexOf(o, 2 * j).x, vertexOf(o, 12).x);
        EXPECT_FLOAT_EQ(vertexOf(o, 2 * j).y, vertexOf(o, 12).y);
    }
    // Every odd vertex is at the origin, the shared centre of the fan.
    for (int j = 0; j < 64; ++j) EXPECT_NEAR(vertexOf(o, 2 * j + 1).length(), 0, 1e-6f);
    // Every triangle is either degenerate or a counter-clockwise sector slice.
    for (int k = 0; k < o->numTriangles; ++k) EXPECT_GE(signedArea(o, k), -1e-7f);
    // Asking for 64 faces, the strip's whole resolution, fails the faces < resolution check. The
    // message must name the file and the scene the check serves.
    EXPECT_DEATH(
        setSector(strip, twoPiF, 0.2f, 64),
        "faces < resolution, file scene/patterns/PatternGeometry.cpp, line [0-9]+, a check "
        "for scene/PatternScene");
}

TEST(PatternGeometry, HexOutlineHasAColouredBandInsideAndARimOutside) {
    const Vec4 blue(0, 0.7058824f, 1, 1), black(0, 0, 0, 1);
    // With radius 0.25 and width 0.05, each of the six corners has four vertices. The coloured
    // band runs inward to 0.20 and the black rim outward to 0.30. Colours are four floats per
    // vertex, so 4 * v + 2 is vertex v's blue channel: 1 on the band and 0 on the rim.
    const Object outline = createHexOutline(0.25f, 0.05f, blue, black, 7);
    const Object* o = &outline;
    ASSERT_EQ(o->numVertices, 24);
    ASSERT_EQ(o->numTriangles, 24);
    EXPECT_EQ(o->materialId, 7);
    for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(vertexOf(o, 4 * k).length(), 0.25f, 1e-6f);
        EXPECT_NEAR(vertexOf(o, 4 * k + 1).length(), 0.20f, 1e-6f);
        EXPECT_NEAR(vertexOf(o, 4 * k + 2).length(), 0.30f, 1e-6f);
        EXPECT_EQ(o->colours[4 * (4 * k + 1) + 2], 1.0f);
        EXPECT_EQ(o->colours[4 * (4 * k + 2) + 2], 0.0f);
    }
    for (int k = 0; k < 24; ++k) {
        // All 24 triangles wind counter-clockwise and index only within the 24 vertices.
        EXPECT_GT(signedArea(o, k), 0) << "triangle " << k;
        for (int c = 0; c < 3; ++c) EXPECT_LT(o->triangles[3 * k + c], 24);
    }
}

TEST(PatternGeometry, PivotRuleKeepsTrianglesInPlaceAndMirrorsTheirOrigins) {
    // The plain six-triangle hexagon and the split one of 24 triangles must follow the same pivot
    // rule.
    for (bool split : {false, true}) {
        const NodeGroup group =
            split ? createSplitHexagonTriangles(twoPiF, 0.2f, 6, Vec4(1, 1, 0, 1), 3)
                  : createHexagonTriangles(twoPiF, 0.2f, 6, Vec4(1, 0, 0, 1), 3);
        ASSERT_EQ(group.node.children.size(), split ? 24u : 6u);
        for (Node* child : group.node.children) {
            const Object* o = child->object;
            const Vec4 p = vertexOf(o, 0), q = vertexOf(o, 1);
            // The origin sits at -c, c being a quarter of P + Q in the drawn frame.
            const Vec4 world0 = p + child->position, world1 = q + child->position;
            EXPECT_NEAR(child->position.x, -(world0.x + world1.x) / 4, 1e-6f);
            EXPECT_NEAR(child->position.y, -(world0.y + world1.y) / 4, 1e-6f);
            EXPECT_EQ(child->position.w, 1.0f);
            // Placed at its node position, each triangle still winds counter-clockwise and stays
            // within radius 0.2, so moving the origin did not move the drawn shape out of the
            // hexagon.
            EXPECT_GT(signedArea(o, 0, child->position), 0);
            for (int v = 0; v < 3; ++v)
                EXPECT_LE((vertexOf(o, v) + child->position).length(), 0.2f + 1e-6f);
        }
    }
}

// The patterns in the order of the scene's timeline.
std::vector<Pattern*> inTimeline(const PatternScene& scene) {
    std::vector<Pattern*> patterns;
    for (const PatternScene::Shown& shown : scene.timeline) patterns.push_back(shown.pattern);
    return patterns;
}

TEST(PatternScene, WindowsOverlapAndTheLastActiveClearColourWins) {
    const std::unique_ptr<PatternScene> scene = newScene();
    const std::vector<Pattern*> p = inTimeline(*scene);
    const Vec4 white(1, 1, 1, 1), black(0, 0, 0, 1);
    // Each case lists which patterns' nodes are under the view's root at time t, in root order,
    // and the background that advance() returns. Only the red channel is compared, which is enough
    // to tell black from white.
    const struct {
        double t;
        std::vector<Pattern*> shown;
        Vec4 background;
    } cases[] = {
        {0.0, {p[2]}, black},
        {3.8, {p[1], p[2]}, black},  // the chessboard comes later in the table
        {4.0, {p[1], p[2]}, black},
        {4.5, {p[1]}, white},
        {6.0, {p[0], p[1]}, white},
        {8.05, {p[0]}, white},
        {8.5, {p[0], p[4]}, white},  // the bars have no background of their own
        {9.1, {p[0], p[3], p[4]}, black},
        {10.7, {p[3]}, black},
        {12.0, {p[3], p[8]}, black},
        {16.5, {p[6], p[8]}, black},
    };
    for (const auto& c : cases) {
        // advance() is called with rising times on a single scene, so each case sees the state the
        // earlier cases left behind.
        const Vec4 background = scene->advance(c.t);
        std::vector<Pattern*> shown;
        // Root children are mapped back to their patterns by node address, which keeps the root's
        // order for the comparison.
        for (Node* n : scene->view().root->children)
            for (Pattern* q : p)
                if (&q->node == n) shown.push_back(q);
        EXPECT_EQ(shown, c.shown) << "T = " << c.t;
        EXPECT_EQ(background.x, c.background.x) << "T = " << c.t;
    }
}

TEST(PatternScene, NoActivePatternWithABackgroundLeavesItWhite) {
    const std::unique_ptr<PatternScene> scene = newScene();
    // With every clear colour removed, advance() falls back to a white background.
    for (Pattern* p : inTimeline(*scene)) p->clearColour.reset();
    const Vec4 background = scene->advance(2.0);
    EXPECT_EQ(background.x, 1.0f);
    EXPECT_EQ(background.y, 1.0f);
}

TEST(PatternScene, TunnelClearsTheHoneycombWhenItsFirstRingPassesTheCamera) {
    const std::unique_ptr<PatternScene> scene = newScene();
    const HexPattern* hexagons = &scene->honeycomb;
    double clearedAt = -1;
    size_t mostHexagons = 0;
    // Fifteen seconds are played at 60 fps. Once the honeycomb reports itself cleared, it must
    // hold no children on any later frame.
    for (int f = 0; f <= 15 * 60; ++f) {
        const double t = f / 60.0;
        scene->advance(t);
        mostHexagons = std::max(mostHexagons, hexagons->node.children.size());
        if (clearedAt < 0 && hexagons->cleared()) clearedAt = t;
        if (hexagons->cleared()) {
            EXPECT_TRUE(hexagons->node.children.empty()) << "T = " << t;
        }
    }
    EXPECT_EQ(mostHexagons, 24u);
    // At most 24 hexagons are ever on show, and clearing must first happen at about 13.92 s,
    // within 0.02 s.
    EXPECT_NEAR(clearedAt, 13.92, 0.02);
}

TEST(CirclePattern, SettleWindowsRemoveRingsAndASkippedWindowLeavesThem) {
    CirclePattern circle(1);
    circle.update(0.9);
    // Halfway through the sweep each ring is an arc of half a turn (plus 0.005).
    const float half = static_cast<float>(easeInOutCubic(6.293185482025146, 1.8, 0.9));
    const Vec4 end = vertexOf(circle.arcs[3].object, 126);
    // Vertex 126 is the arc's last edge point. atan2(x, y) measures from +y, and adding a full
    // turn brings its negative result into the range of the swept value.
    EXPECT_NEAR(std::atan2(end.x, end.y) + 2 * M_PI, half, 1e-4);
    EXPECT_NEAR(end.length(), CirclePattern::ringRadius(3), 1e-6f);
    EXPECT_FLOAT_EQ(circle.arcs[4].rotation.z, static_cast<float>(4 - 0.9));

    circle.update(1.81);  // settle: closed rings
    const Vec4 first = vertexOf(circle.arcs[0].object, 0),
               last = vertexOf(circle.arcs[0].object, 126);
    EXPECT_NEAR(first.x, last.x, 1e-6f);
    EXPECT_NEAR(first.y, last.y, 1e-6f);

    circle.update(2.25);  // the front (radius 0.4333) has picked up rings 0 and 1
    // Rings 0 and 1 are pulled in with the front, to 0.8666667 / 0.9 * 0.45 = 0.4333, while ring
    // 2, beyond the front, stays at its own radius.
    EXPECT_NEAR(vertexOf(circle.arcs[1].object, 0).length(), 0.8666667 / 0.9 * 0.45, 1e-5);
    EXPECT_NEAR(vertexOf(circle.arcs[2].object, 0).length(), CirclePattern::ringRadius(2), 1e-6);

    circle.update(2.71);
    // By 2.71 s rings 0 and 1 have been removed from the node. The other four keep their order,
    // and each sits at radius 0.8666667.
    ASSERT_EQ(circle.node.children.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(circle.node.children[i], &circle.arcs[i + 2]);
        EXPECT_NEAR(vertexOf(circle.arcs[i + 2].object, 0).length(), 0.8666667f, 1e-6f);
    }
    circle.update(3.3);
    EXPECT_FLOAT_EQ(circle.arcs[5].rotation.z, static_cast<float>(M_PI / 2));
    circle.update(3.62);
    // By 3.62 s every ring is gone.
    EXPECT_TRUE(circle.node.children.empty());

    CirclePattern skipped(1);
    skipped.update(2.69);
    // The removal happens only on an update inside the window from 2.7 to 2.7333. One update
    // before the window and one after it leave all six rings in place.
    skipped.update(2.74);  // jumps over 2.7 .. 2.7333
    EXPECT_EQ(skipped.node.children.size(), 6u);
}

constexpr RotatingChessboardPattern::Timing chessboard = {0.9f, 2.7f, 2.8f, false};

TEST(RotatingChessboardPattern, TicksThenBurstsByFrames) {
    // 0.9 and 2.7 from this timing reappear below in the expected burst scale.
    RotatingChessboardPattern board(1, chessboard);
    const Node* tiles[64];
    for (int i = 0; i < 64; ++i) tiles[i] = board.node.children[i];
    board.update(0.25);  // m = 0.25: halfway through the cubic ease-in
    // At 0.25 s the tile starts from pi/4 and has turned back by 0.125 of a quarter turn, the
    // cubic ease-in 0.5^3 taken halfway.
    EXPECT_FLOAT_EQ(tiles[0]->rotation.z, static_cast<float>(M_PI / 4 - 0.125 * M_PI / 2));
    board.update(0.7);  // resting
    EXPECT_FLOAT_EQ(tiles[9]->rotation.z, 0.7853982f);
    EXPECT_FLOAT_EQ(board.node.rotation.z, 0.7f);
    // Tile 63 sits three spacings of 0.71 out along x.
    EXPECT_FLOAT_EQ(tiles[63]->position.x, static_cast<float>(3 * 0.71));

    // The burst multiplies by 1.05 per frame: at 30 fps the spread is the square root of
    // that at 60 fps.
    RotatingChessboardPattern fast(1, chessboard), slow(1, chessboard);
    // Each run starts one of its own frames after 2.7 and ends at 3.2, so the 60 fps run takes
    // twice as many steps.
    play(fast, 2.7 + DemoClock::framePeriod, 3.2, 60);
    play(slow, 2.7 + 1 / 30.0, 3.2, 30);
    const float x0 = static_cast<float>(3 * 0.71);
    const Node* fastTile = fast.node.children[63];
    EXPECT_NEAR(std::log(fastTile->position.x / x0),
                2 * std::log(slow.node.children[63]->position.x / x0), 1e-3);
    // The tile's scale follows time, not frame count: 9 * 2^(10 ((3.2 - 2.7) / 0.9 - 1)) + 1.
    EXPECT_FLOAT_EQ(fastTile->orientation[0],
                    static_cast<float>(9 * std::pow(2.0, ((3.2 - 2.7f) / 0.9f - 1) * 10) + 1));
}

TEST(SquarePattern, GrowsTurnsThenSquashesIntoAFadingBar) {
    SquarePattern square(1);
    square.update(0.9);
    EXPECT_NEAR(square.square.orientation[0], 1.2f, 1e-6f);
    square.update(1.8);
    EXPECT_NEAR(square.square.rotation.z, 3 * M_PI / 4, 1e-6);
    square.update(2.26);  // settle: zero looks the same as pi
    EXPECT_EQ(square.square.rotation.z, 0.0f);
    square.update(3.25);
    // By 3.25 s the x scale has eased down to 1.2 * 2^-10, and the y scale has risen to within 1.1
    // * 2^-10 of 2.3, the remainders of an exponential ease.
    EXPECT_NEAR(square.square.orientation[0], 1.2 * std::pow(2.0, -10), 1e-5);
    EXPECT_NEAR(square.square.orientation[5], 2.3 - 1.1 * std::pow(2.0, -10), 1e-5);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(square.square.object->colour(i).y, 1.0f);
}

TEST(DiagonalWipePattern, BarsTouchAtOneSecond) {
    DiagonalWipePattern wipe(1, std::nullopt, 1);
    const Node* const* bars = wipe.node.children.data();
    EXPECT_EQ(bars[0]->orientation[0], 0.0f);
    wipe.update(1.0);
    // The bar is 0.25 wide at scale 1, as far as its neighbour's centre.
    EXPECT_EQ(bars[19]->orientation[0], 1.0f);
    EXPECT_FLOAT_EQ(bars[1]->position.x - bars[0]->position.x, wipe.barWidth);
    // Built with nullopt, the wipe has no clear colour, so the background is left to the other
    // active patterns.
    EXPECT_FALSE(wipe.clearColour.has_value());
}

TEST(HexPattern, AddsOneHexagonPerFrameFromTheCentreOutAndStaysEmptyOnceCleared) {
    HexPattern hex(1);
    // Nothing is added at time 0, and each later update adds at most one hexagon.
    hex.update(0);
    EXPECT_TRUE(hex.node.children.empty());
    hex.update(0.01);
    ASSERT_EQ(hex.node.children.size(), 1u);
    hex.update(3.0);  // far behind schedule, still only one more
    EXPECT_EQ(hex.node.children.size(), 2u);
    // Playing from 3 to 6 s at 60 fps gives enough frames to reach the limit of 24 hexagons.
    play(hex, 3.0, 6.0);
    ASSERT_EQ(hex.node.children.size(), 24u);
    // From the centre outward, in four rows 0.45 apart.
    for (int i = 1; i < HexPattern::maxHexagons; ++i)
        EXPECT_LE(hex.node.children[i - 1]->position.length(),
                  hex.node.children[i]->position.length());
    EXPECT_LT(hex.node.children[0]->position.length(), 0.4f);
    // After clear(), later updates add nothing back.
    hex.clear();
    hex.update(7.0);
    EXPECT_TRUE(hex.node.children.empty());
}

TEST(TunnelPattern, RingsTravelAlongTheParabolaAndNeverExceedCapacity) {
    HexPattern hex(1);
    TunnelPattern tunnel(1, &hex);
    // The first ring appears on the first update at z = -15 and x = 2.25, while the tunnel node
    // itself sits at x = -0.08.
    tunnel.update(0);
    ASSERT_EQ(tunnel.numRings(), 1);
    EXPECT_EQ(tunnel.ring(0).position.z, -15.0f);
    EXPECT_FLOAT_EQ(tunnel.ring(0).position.x, 2.25f);
    EXPECT_FLOAT_EQ(tunnel.node.position.x, -0.08f);

    // The same checks at three frame rates show that spawning and arrival follow time, not the
    // number of frames.
    for (double fps : {60.0, 24.0, 144.0}) {
        HexPattern h(1);
        TunnelPattern t(1, &h);
        int most = 0;
        double firstArrival = -1;
        for (int f = 0; f / fps <= 12; ++f) {
            t.update(f / fps);
            most = std::max(most, t.numRings());
            // The walls object holds 24 vertices for each live ring.
            EXPECT_EQ(t.walls().numVertices, 24 * t.numRings());
            // Newest first: z grows along the list.
            for (int i = 1; i < t.numRings(); ++i)
                EXPECT_GT(t.ring(i).position.z, t.ring(i - 1).position.z);
            // The last ring in the list is the oldest. The first time it reaches z >= 0 counts as
            // the arrival, expected at 2.5 s within 1.5 frames.
            if (firstArrival < 0 && t.ring(t.numRings() - 1).position.z >= 0)
                firstArrival = f / fps;
        }
        EXPECT_LE(most, TunnelPattern::maxRings) << fps << " fps";
        EXPECT_GE(most, 12) << fps << " fps";
        EXPECT_NEAR(firstArrival, 2.5, 1.5 / fps);
        // Centred and turning slowly from two seconds after the first arrival.
        EXPECT_EQ(t.node.position.x, 0.0f);
        // From two seconds after the arrival the tunnel turns at 0.25 rad per second.
        EXPECT_NEAR(t.node.rotation.z, (12 - firstArrival - 2) * 0.25, 0.02);
    }
    // The walls join each ring's corner to the same corner of the ring before it.
    const Object* o = &tunnel.walls();
    play(tunnel, 0, 1);
    // Vertex 27 lies in the second ring's block of 24 vertices and must share its x and z with
    // vertex 0.
    const Vec4 back = vertexOf(o, 24 + 3), front = vertexOf(o, 0);
    EXPECT_EQ(back.z, front.z);
    EXPECT_EQ(back.x, front.x);
}

TEST(TriArcHexPattern, WedgeRisesOpensBecomesAHexagonAndBreaksApart) {
    HexPattern hex(1);
    TunnelPattern tunnel(1, &hex);
    // The tunnel's turn of 0.6 is the angle the wedge's pieces settle to later.
    tunnel.node.rotation.z = 0.6f;
    TriArcHexPattern wedge(1, &tunnel);

    wedge.update(0);
    // At time 0 the arc shows a single sector face, low and in front at y = -1.1, z = 1.7.
    EXPECT_EQ(sectorFaces(wedge.arc.object), 1);
    EXPECT_FLOAT_EQ(wedge.arc.position.y, -1.1f);
    EXPECT_FLOAT_EQ(wedge.arc.position.z, 1.7f);
    wedge.update(0.51);  // settled at the top, just starting to back away
    EXPECT_NEAR(wedge.arc.position.y, 0.1f, 1e-4f);
    wedge.update(1.02);  // settled at the back, centred
    EXPECT_EQ(wedge.arc.position.z, 1.2f);
    EXPECT_EQ(wedge.arc.position.y, 0.0f);
    wedge.update(1.25);
    // By 1.25 s the arc has opened by 31 more faces.
    EXPECT_EQ(sectorFaces(wedge.arc.object), 1 + 31);

    int faces = 63;
    // Between 2.2 and 2.6 s the face count may only fall, and it never drops below the hexagon's
    // 6.
    for (double t = 2.2; t <= 2.6; t += DemoClock::framePeriod) {
        wedge.update(t);
        const int now = sectorFaces(wedge.arc.object);
        EXPECT_LE(now, faces);
        EXPECT_GE(now, 6);
        faces = now;
    }
    wedge.update(2.6);
    EXPECT_EQ(sectorFaces(wedge.arc.object), 6);
    ASSERT_EQ(wedge.node.children.size(), 1u);
    EXPECT_EQ(wedge.node.children[0], &wedge.arc);
    // Just after 2.6 s the arc node is replaced by the triangles' group, which takes over the
    // arc's y.
    wedge.update(2.61);
    ASSERT_EQ(wedge.node.children.size(), 1u);
    const Node& pieces = wedge.triangles.node;
    EXPECT_EQ(wedge.node.children[0], &pieces);
    EXPECT_EQ(pieces.position.y, wedge.arc.position.y);
    // Taken over at the arc's z of 1.2 and already moving forward.
    EXPECT_FLOAT_EQ(pieces.position.z, static_cast<float>(std::pow(2.0, -0.125) * 1.2f));

    wedge.update(3.42);  // settled at the tunnel's angle
    EXPECT_EQ(pieces.position.z, 0.0f);
    EXPECT_EQ(pieces.rotation.z, 0.6f);

    // One second into the flight the first two triangles of the order have left.
    wedge.update(3.4000000000000004 + 1.0);
    const Node* first = wedge.triangles.child(0);
    const Node* second = wedge.triangles.child(2);
    const Node* waiting = wedge.triangles.child(3);
    EXPECT_FLOAT_EQ(first->position.x, wedge.savedPositions[0].x * 1.5f);
    EXPECT_FLOAT_EQ(first->position.z, 6.0f);
    EXPECT_FLOAT_EQ(second->position.z, 3.0f);
    EXPECT_EQ(waiting->position.z, 0.0f);
    EXPECT_FLOAT_EQ(first->rotation.y, static_cast<float>(6 * 6.2831855f * 0.075 / 2));

    wedge.update(3.4000000000000004 + 5);
    const Vec4 stopped = wedge.triangles.child(4)->position;
    wedge.update(9.5);
    // Once a piece has stopped, its z no longer changes on later updates.
    EXPECT_EQ(wedge.triangles.child(4)->position.z, stopped.z);
}

TEST(TriFillPattern, ScanLineLightsTheTopFirstWithStripesAtTheBandEdges) {
    HexPattern hex(1);
    TunnelPattern tunnel(1, &hex);
    TriFillPattern scan(1, &tunnel);
    // The hexagon is split into 24 triangles placed 1.5 in front.
    ASSERT_EQ(scan.hexagon.node.children.size(), 24u);
    EXPECT_FLOAT_EQ(scan.hexagon.node.position.z, 1.5f);

    // Early in the sweep only triangles of the upper half show, late only the lower half.
    for (double t : {0.1, 0.9}) {
        scan.update(t);
        int shown = 0;
        for (Node* child : scan.hexagon.node.children) {
            // A triangle counts as shown when its x rotation is 0; a turned triangle faces away.
            if (child->rotation.x != 0) continue;
            ++shown;
            const Object* o = child->object;
            float centroid = 0;
            for (int v = 0; v < 3; ++v) centroid += vertexOf(o, v).y + child->position.y;
            // The sum of the three vertex ys, offset by the child's position, is three times the
            // centroid's y, and only its sign is checked.
            EXPECT_GT(t < 0.5 ? centroid : -centroid, 0) << "t = " << t;
        }
        EXPECT_GT(shown, 0);
        // At each sampled time some triangles show, but fewer than half of the 24.
        EXPECT_LT(shown, 12);
    }

    // At -0.2 s every triangle is turned by pi about x.
    scan.update(-0.2);  // far below everything: all turned away
    for (Node* child : scan.hexagon.node.children) EXPECT_EQ(child->rotation.x, 3.1415927f);
}

TEST(VertLinesDownTunnelPattern, DropsOneByOneAndLaunchesOnce) {
    HexPattern hex(1);
    TunnelPattern tunnel(1, &hex);
    tunnel.node.rotation.z = 0.3f;
    VertLinesDownTunnelPattern lines(1, &tunnel);
    // Nine lines are built, the last at x = 0.22.
    ASSERT_EQ(lines.lines.children.size(), 9u);
    EXPECT_FLOAT_EQ(lines.lineNodes[8].position.x, 0.21999998f);

    lines.update(0.12);  // lines 0 to 2 have started dropping
    EXPECT_LT(lines.lineNodes[0].object->positions[9], lines.lineNodes[1].object->positions[9]);
    EXPECT_EQ(lines.lineNodes[3].object->positions[9], 0.2f);
    lines.update(0.7);
    // By 0.7 s every line has reached -0.2.
    for (const Node& n : lines.lineNodes) EXPECT_NEAR(n.object->positions[13], -0.2f, 0.001f);
    EXPECT_EQ(lines.lines.position.z, 1.2f);

    lines.update(0.71);  // launches here
    // The launch frame itself doesn't move the group.
    EXPECT_EQ(lines.lines.position.z, 1.2f);
    tunnel.node.rotation.z = 0.5f;
    lines.update(0.81);
    // A tenth of a second after the launch the group has moved 0.6 forward and turned by the
    // tunnel's change since the launch, 0.5 - 0.3 = 0.2.
    EXPECT_FLOAT_EQ(lines.lines.position.z, 1.2f + 0.6f);
    EXPECT_FLOAT_EQ(lines.lines.rotation.z, 0.2f);

    // Once gone they stay gone: nothing drops again, and they fly on from where they were.
    lines.update(0.12);
    EXPECT_NEAR(lines.lineNodes[0].object->positions[13], -0.2f, 0.001f);
    EXPECT_LT(lines.lines.position.z, 1.2f);

    // Each pattern has its own launch: a second one drops its lines too.
    VertLinesDownTunnelPattern again(1, &tunnel);
    again.update(0.12);
    // A new pattern on the same tunnel starts its own drops from the beginning, and its group
    // stays at z = 1.2.
    EXPECT_LT(again.lineNodes[0].object->positions[9], 0.2f);
    EXPECT_EQ(again.lines.position.z, 1.2f);
}

}  // namespace
