#include "scene/patterns/TunnelPattern.h"

#include <cmath>

#include "matrix/Angles.h"
#include "object/Object.h"
#include "scene/patterns/HexPattern.h"
#include "scene/patterns/PatternGeometry.h"
#include "util/Assert.h"

namespace patterns {

TunnelPattern::TunnelPattern(int materialId, HexPattern* hexPattern)
    : Pattern(Vec4(0, 0, 0, 1)), hexPattern(hexPattern) {
    const int n = static_cast<int>(((zEnd - zStart) / spacing + 1) * 24);
    ASSERT(n == 24 * maxRings);
    tunnelObject = new Object(n, n);
    tunnelObject->setAllColours(ringColour);
    tunnelObject->materialId = materialId;
    tunnelObject->numVertices = 0;
    tunnelObject->numTriangles = 0;
    node.object = tunnelObject;
}

void TunnelPattern::update(double t) {
    if (rings.empty() || rings.front().position.z > spacing + zStart)
        rings.push_front(Ring{t, Vec4(0, 0, 0, 1)});

    for (Ring& ring : rings) {
        const float a = static_cast<float>((t - ring.startTime) * speed + zStart);
        ring.position = Vec4(0.01f * a * a, -0.002f * a * a, a, 1);
        if (firstArrival < 0 && a >= 0) firstArrival = t;
        if (a > 2.5f) hexPattern->clear();
    }

    // One ring a frame at most: with a ring every 1/6 s living 3 s, at most 19 exist.
    if (rings.back().position.z > zEnd) rings.pop_back();

    rebuildObject();

    if (firstArrival < 0) {
        node.position = Vec4(-0.08f, -0.22f, 0, 1);
    } else {
        const double s = t - firstArrival;
        if (s < 2) {
            node.position = Vec4(static_cast<float>((1 - s / 2) * -0.08),
                                 static_cast<float>((1 - s / 2) * -0.22), 0, 1);
        } else {
            node.position = Vec4(0, 0, 0, 1);
            node.rotation.z = static_cast<float>((s - 2) * 0.25);
        }
    }
}

void TunnelPattern::rebuildObject() {
    ASSERT(rings.size() <= static_cast<size_t>(maxRings));
    Object* o = tunnelObject;
    const Vec4 wall = *clearColour;
    auto set = [](float* array, int i, const Vec4& v) {
        array[4 * i] = v.x;
        array[4 * i + 1] = v.y;
        array[4 * i + 2] = v.z;
        array[4 * i + 3] = v.w;
    };
    auto get = [](const float* array, int i) {
        return Vec4(array[4 * i], array[4 * i + 1], array[4 * i + 2], array[4 * i + 3]);
    };
    for (size_t i = 0; i < rings.size(); ++i) {
        const int b = static_cast<int>(24 * i);
        const Vec4& centre = rings[i].position;
        for (int j = 0; j < 6; ++j) {
            const float theta = j * thirdPiF;
            const Vec4 corner(centre.x + 0.25f * std::sin(theta),
                              centre.y + 0.25f * std::cos(theta), centre.z, 1);
            const Vec4 inner(corner.x - 0.025f * std::sin(theta),
                             corner.y - 0.025f * std::cos(theta), corner.z, 1);
            // The wall runs back to the same corner of the next newer, farther ring.
            const Vec4 back = i > 0 ? get(o->positions, b - 24 + 4 * j) : corner;
            set(o->positions, b + 4 * j, corner);
            set(o->positions, b + 4 * j + 1, inner);
            set(o->positions, b + 4 * j + 2, corner);
            set(o->positions, b + 4 * j + 3, back);
            set(o->colours, b + 4 * j, ringColour);
            set(o->colours, b + 4 * j + 1, ringColour);
            set(o->colours, b + 4 * j + 2, wall);
            set(o->colours, b + 4 * j + 3, wall);
        }
        setHexOutlineTriangles(o->triangles + 3 * b, b);
    }
    o->numVertices = static_cast<uint16_t>(24 * rings.size());
    o->numTriangles = o->numVertices;
}

}  // namespace patterns
