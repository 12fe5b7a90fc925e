/*
 * Builds the tunnel mesh once with room for every ring it can hold, then each frame moves a ring
 * buffer of rings along a parabola and rewrites only the vertex positions from it. update puts a
 * new ring at the front of the buffer, advances every ring and retires the oldest. It then calls
 * rebuildObject and sets the node's offset and turn, which TunnelFollower patterns read.
 */
#include "scene/patterns/TunnelPattern.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "matrix/Angles.h"
#include "object/Object.h"
#include "scene/patterns/HexPattern.h"
#include "scene/patterns/PatternGeometry.h"
#include "util/Assert.h"

namespace patterns {

namespace {

const Vec4 ringColour(0, 0.7058824f, 1, 1);

}  // namespace

TunnelPattern::TunnelPattern(int materialId, HexPattern* honeycomb)
    : Pattern(materialId, black()), honeycomb(honeycomb) {
    // (3 - -15) / 1 + 1 = 19 ring places of 24 vertices each gives n = 456, with one triangle per
    // vertex.
    const int n = static_cast<int>(((zEnd - zStart) / spacing + 1) * 24);
    ASSERT(n == 24 * maxRings);
    tunnel = flat(Object(n, n));
    // Every ring is coloured and wound alike wherever it is: only the positions move.
    tunnel.setAllColours(ringColour);
    const Vec4 wall = *clearColour;
    // In each 24-vertex ring block, vertices 2 and 3 of every corner are wall vertices and take
    // the clear colour; the rest keep the ring colour.
    for (int b = 0; b < n; b += 24) {
        for (int j = 0; j < 6; ++j) {
            tunnel.setColour(b + 4 * j + 2, wall);
            tunnel.setColour(b + 4 * j + 3, wall);
        }
        setHexOutlineTriangles(&tunnel.triangles[3 * b], b);
    }
    tunnel.numVertices = 0;
    tunnel.numTriangles = 0;
    node.object = &tunnel;
}

void TunnelPattern::update(double t) {
    // The newest ring is slot 0. A new one comes once that ring is a unit past zStart, which at
    // speed 6 is after about 1/6 s.
    if (count == 0 || slot(0).position.z > spacing + zStart) {
        first = (first + bufferSize - 1) % bufferSize;
        ++count;
        slot(0) = Ring{t, Vec4(0, 0, 0, 1)};
    }

    for (int i = 0; i < count; ++i) {
        Ring& r = slot(i);
        const float a = static_cast<float>((t - r.startTime) * speed + zStart);
        // At a = -15 a ring sits at x 2.25, y -0.45; at a = 0 it is on the axis, which is also the
        // moment that sets firstArrival.
        r.position = Vec4(0.01f * a * a, -0.002f * a * a, a, 1);
        if (firstArrival < 0 && a >= 0) firstArrival = t;
        if (a > 2.5f) honeycomb->clear();
    }

    // One ring a frame at most: with a ring every 1/6 s living 3 s, at most 19 exist.
    if (slot(count - 1).position.z > zEnd) --count;

    rebuildObject();

    if (firstArrival < 0) {
        node.position = Vec4(-0.08f, -0.22f, 0, 1);
    } else {
        const double s = t - firstArrival;
        // Over the 2 s after the first arrival the offset shrinks linearly to zero (at s = 1 it is
        // -0.04, -0.11); after that the tunnel turns at 0.25 rad/s.
        if (s < 2) {
            node.position = Vec4(static_cast<float>((1 - s / 2) * -0.08),
                                 static_cast<float>((1 - s / 2) * -0.22), 0, 1);
        } else {
            node.position = Vec4(0, 0, 0, 1);
            node.rotation.z = static_cast<float>((s - 2) * 0.25);
        }
    }
}

TunnelPattern::State TunnelPattern::state() const {
    State state{{}, first, count, firstArrival, NodePose::of(node)};
    std::copy(std::begin(rings), std::end(rings), state.rings);
    return state;
}

void TunnelPattern::restore(const State& state) {
    std::copy(std::begin(state.rings), std::end(state.rings), rings);
    first = state.first;
    count = state.count;
    firstArrival = state.firstArrival;
    state.node.applyTo(node);
}

void TunnelPattern::rebuildObject() {
    ASSERT(count <= maxRings);
    Object& o = tunnel;
    // Rings are written newest first, so ring i-1's corners already hold this frame's positions
    // when ring i reads them for its walls.
    for (int i = 0; i < count; ++i) {
        const int b = 24 * i;
        const Vec4& centre = slot(i).position;
        for (int j = 0; j < 6; ++j) {
            // Corner j lies 0.25 out at j times 60 degrees from straight up (j = 0 is the top);
            // the inner point lies 0.025 back towards the centre.
            const float theta = j * thirdPiF;
            const Vec4 corner(centre.x + 0.25f * std::sin(theta),
                              centre.y + 0.25f * std::cos(theta), centre.z, 1);
            const Vec4 inner(corner.x - 0.025f * std::sin(theta),
                             corner.y - 0.025f * std::cos(theta), corner.z, 1);
            // The wall runs back to the same corner of the next newer, farther ring.
            const Vec4 back = i > 0 ? o.vertex(b - 24 + 4 * j) : corner;
            o.setVertex(b + 4 * j, corner);
            o.setVertex(b + 4 * j + 1, inner);
            o.setVertex(b + 4 * j + 2, corner);
            o.setVertex(b + 4 * j + 3, back);
        }
    }
    o.numVertices = static_cast<uint16_t>(24 * count);
    o.numTriangles = o.numVertices;
}

}  // namespace patterns
