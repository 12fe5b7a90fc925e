/*
 * Refills a fan of shaft triangles for a given source. rebuild gathers the shapes near the source,
 * with their world-space triangle corners and bounding spheres, then marches along six inner edges
 * of each shape. Each stretch found near and unblocked becomes one triangle from the source at
 * vertex 0. edgeSearch and blocked read the gathered vectors, so gatherNearby must run first for
 * the same source.
 */
#include "scene/lattice/LightShafts.h"

#include <algorithm>
#include <cmath>

#include "object/Node.h"
#include "object/Object.h"
#include "object/ObjectFactory.h"
#include "util/Assert.h"

namespace {

// The two inner edges of each L-shaped face of a cube corner, from the face's inner corner
// along each arm, as vertex pairs.
constexpr int edges[6][2] = {{2, 4}, {2, 7}, {17, 14}, {17, 19}, {28, 26}, {28, 31}};

// Only x and y count, so nearness tests behave like a vertical cylinder around the source.
float xyDistance(const Vec4& a, const Vec4& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Only the node's position is added; no rotation or scale of the node enters.
Vec4 vertexAt(const Node* node, int i) {
    const Vec4 p = node->object->vertex(i);
    return Vec4(p.x + node->position.x, p.y + node->position.y, p.z + node->position.z, 1);
}

// A sphere around the points, its squared radius in w, a little larger than needed so
// that rounding never drops a grazing hit.
Vec4 boundingSphere(const Vec4* points, int count) {
    Vec4 low = points[0], high = points[0];
    for (int i = 1; i < count; ++i) {
        low = Vec4(std::min(low.x, points[i].x), std::min(low.y, points[i].y),
                   std::min(low.z, points[i].z));
        high = Vec4(std::max(high.x, points[i].x), std::max(high.y, points[i].y),
                    std::max(high.z, points[i].z));
    }
    // The centre of the axis-aligned box is used, and the farthest point from it sets the radius:
    // not the smallest sphere, but one holding every point.
    const Vec4 centre((low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2);
    float radius = 0;
    for (int i = 0; i < count; ++i) radius = std::max(radius, (points[i] - centre).length());
    // For example, a radius of 1 becomes 1.002.
    radius = radius * 1.001f + 0.001f;
    return Vec4(centre.x, centre.y, centre.z, radius * radius);
}

// Whether the whole line through `origin` along `direction` passes through the sphere.
bool lineMeetsSphere(const Vec4& origin, const Vec4& direction, const Vec4& sphere) {
    // The distance from the centre to the line is |toCentre × direction| / |direction|. Comparing
    // squares scaled by |direction|² avoids a root and a division, and works for any direction
    // length.
    const Vec4 toCentre = Vec4(sphere.x, sphere.y, sphere.z) - origin;
    const Vec4 c = toCentre.cross(direction);
    return c.dot(c) <= sphere.w * direction.dot(direction);
}

}  // namespace

LightShafts::LightShafts(const std::vector<Node*>* shapes, Object* rays, int raysMaxVerts)
    : shapes(shapes), rays(rays), raysMaxVerts(raysMaxVerts) {
    // Corner room for every shape is reserved up front, so gatherNearby only writes into existing
    // slots. firstCorner has one extra slot for its end marker.
    int totalCorners = 0;
    for (const Node* node : *shapes) totalCorners += 3 * node->object->numTriangles;
    nearby.reserve(shapes->size());
    bounds.reserve(shapes->size());
    firstCorner.reserve(shapes->size() + 1);
    corners.resize(totalCorners);
}

Object LightShafts::createShaftObject(int maxVertices) {
    Object rays(maxVertices, maxVertices);
    // colours[3] is the alpha of vertex 0, the source, so only the source is opaque.
    rays.setAllColours(Vec4(1, 1, 0, 0));
    rays.colours[3] = 1;
    // The counts start at zero. rebuild writes the source vertex first.
    rays.numVertices = 0;
    rays.numTriangles = 0;
    return rays;
}

void LightShafts::gatherNearby(const Vec4& source) {
    nearby.clear();
    bounds.clear();
    firstCorner.clear();
    int next = 0;
    for (const Node* node : *shapes) {
        // Only shapes within nearbyRadius in x and y are gathered, so only they are lit or can
        // block light.
        if (xyDistance(node->position, source) > nearbyRadius) continue;
        const Object* o = node->object;
        ASSERT(next + 3 * o->numTriangles <= static_cast<int>(corners.size()));
        nearby.push_back(node);
        firstCorner.push_back(next);
        const int first = next;
        for (int i = 0; i < 3 * o->numTriangles; ++i)
            corners[next++] = vertexAt(node, o->triangles[i]);
        bounds.push_back(boundingSphere(&corners[first], next - first));
    }
    // This closing entry lets blocked read shape r's range as firstCorner[r] up to firstCorner[r +
    // 1].
    firstCorner.push_back(next);
}

bool LightShafts::blocked(int f, const Vec4& source, const Vec4& point) const {
    const Vec4 direction = point - source;
    for (int r = 0; r < numNearby(); ++r) {
        // Shape f's own triangles are skipped, so an edge never shadows itself. The sphere test
        // rejects a whole shape before any of its triangles are tried.
        if (r == f || !lineMeetsSphere(source, direction, bounds[r])) continue;
        // Corners are stored three per triangle, in triangle order.
        for (int c = firstCorner[r]; c < firstCorner[r + 1]; c += 3)
            if (rayHitsTriangle(source, direction, corners[c], corners[c + 1], corners[c + 2]))
                return true;
    }
    return false;
}

bool LightShafts::edgeSearch(int f, const Vec4& source, float radius, Vec4& start,
                             Vec4& end) const {
    // With 32 steps of 1/32 of the edge, the march spans the edge from start to end.
    const Vec4 step = (end - start) * rayMarchFraction;
    bool found = false;
    for (int i = 0; i < rayMarchSteps; ++i) {
        // In the first phase, start advances until a point both near and unblocked is found, and
        // end is pulled to it. In the second phase, end advances while it stays near and
        // unblocked.
        if (!found) {
            if (xyDistance(start, source) < radius && !blocked(f, source, start)) {
                end = start;
                found = true;
            } else {
                start += step;
            }
        } else {
            // On leaving, end is one step past the last point found lit, or wherever the steps ran
            // out. The first test here rechecks the found point.
            if (xyDistance(end, source) > radius || blocked(f, source, end)) break;
            end += step;
        }
    }
    return found;
}

void LightShafts::rebuild(const Vec4& source) {
    // Vertex 0 is the shared apex of every shaft triangle.
    rays->setVertex(0, source);
    rays->numVertices = 1;
    rays->numTriangles = 0;
    gatherNearby(source);
    for (int f = 0; f < numNearby(); ++f) {
        for (const auto& edge : edges) {
            Vec4 start = vertexAt(nearby[f], edge[0]);
            Vec4 end = vertexAt(nearby[f], edge[1]);
            // start and end are fresh copies per edge, which edgeSearch narrows in place to the
            // lit stretch.
            if (edgeSearch(f, source, edgeRadius, start, end)) addShaft(source, start, end);
        }
    }
}

void LightShafts::addShaft(const Vec4& source, const Vec4& start, const Vec4& end) {
    const int n = rays->numVertices;
    // Checked before anything is written: a full object must not be overrun.
    rays->numVertices = static_cast<uint16_t>(n + 2);
    ASSERT_FOR("scene/KasaScene.cpp", rays->numVertices <= raysMaxVerts);
    // Each shaft is the triangle of the source and the two vertices written below.
    rays->setTriangle(rays->numTriangles++, 0, static_cast<uint16_t>(n),
                      static_cast<uint16_t>(n + 1));
    // Both new vertices take positions[3], the w stored with vertex 0.
    const float w = rays->positions[3];
    // The stretch is pushed out to twice its distance from the source, so a point 1 unit away
    // lands 2 units away.
    const Vec4 near = source + (start - source) * 2;
    const Vec4 far = source + (end - source) * 2;
    rays->setVertex(n, Vec4(near.x, near.y, near.z, w));
    rays->setVertex(n + 1, Vec4(far.x, far.y, far.z, w));
}
