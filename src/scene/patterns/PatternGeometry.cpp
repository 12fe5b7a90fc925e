#include "scene/patterns/PatternGeometry.h"

#include <cmath>

#include "matrix/Angles.h"
#include "object/Node.h"
#include "object/NodeGroup.h"
#include "object/Object.h"
#include "object/ObjectFactory.h"
#include "util/Assert.h"

namespace patterns {

namespace {

Object triangle(const Vec4& a, const Vec4& b, const Vec4& c, const Vec4& colour, int materialId) {
    Object object(3, 1);
    object.setVertex(0, a);
    object.setVertex(1, b);
    object.setVertex(2, c);
    object.setTriangle(0, 2, 1, 0);
    object.setAllColours(colour);
    object.materialId = materialId;
    return object;
}

// Moves each child's origin to the far side of the centre, so that turning or scaling a
// child acts about that point while the triangle is drawn where it was: with P and Q its
// first two vertices, c = (P + Q) / 4; the vertices move by +c and the node by -c.
void applyPivotRule(NodeGroup& group) {
    for (Node* child : group.node.children) {
        Object* object = child->object;
        const Vec4 p = object->vertex(0), q = object->vertex(1);
        const Vec4 c((p.x + q.x) / 2 / 2, (p.y + q.y) / 2 / 2, (p.z + q.z) / 2 / 2, 0);
        for (int i = 0; i < object->numVertices; ++i) object->setVertex(i, object->vertex(i) + c);
        child->position = Vec4(-c.x, -c.y, -c.z, 1);
    }
}

Vec4 polygonCorner(float angle, float radius, int count, int i) {
    const float theta = i * angle / count;
    return Vec4(radius * std::sin(theta), radius * std::cos(theta), 0, 1);
}

// A group with `perSector` children for each sector (centre, p, q) of a polygon, made by
// `addSector`, then moved to their pivots.
template <typename AddSector>
NodeGroup sectorTriangles(float angle, float radius, int count, int perSector,
                          AddSector addSector) {
    NodeGroup group(count * perSector);
    for (int i = 0; i < count; ++i)
        addSector(group, polygonCorner(angle, radius, count, i),
                  polygonCorner(angle, radius, count, (i + 1) % count));
    applyPivotRule(group);
    return group;
}

}  // namespace

void setSector(Object& object, float angle, float radius, int faces) {
    ASSERT_FOR("scene/PatternScene.cpp", faces < resolution);
    for (int j = 0; j < 64; ++j) {
        const float theta = j <= faces ? j * angle / faces : angle / faces * faces;
        const Vec4 edge(radius * std::sin(theta), radius * std::cos(theta), 0, 1);
        // The inner vertex is the edge point pulled back by the radius: the centre, up to
        // rounding, so each pair spans one sector triangle.
        const float length = std::sqrt(edge.x * edge.x + edge.y * edge.y);
        object.setVertex(2 * j, edge);
        object.setVertex(2 * j + 1, Vec4(edge.x - radius * edge.x / length,
                                         edge.y - radius * edge.y / length, 0, 1));
    }
}

void setHexOutlineTriangles(uint16_t* triangles, int base) {
    for (int step = 0; step < 6; ++step) {
        const int o = 5 + 4 * step;
        const int corners[12] = {o - 5, o - 4, o,     o - 5, o,     o - 1,
                                 o - 3, o - 2, o + 2, o - 3, o + 2, o + 1};
        for (int i = 0; i < 12; ++i)
            triangles[12 * step + i] = static_cast<uint16_t>(base + corners[i] % 24);
    }
}

Object createHexOutline(float radius, float border, const Vec4& colour, const Vec4& rimColour,
                        int materialId) {
    Object object(24, 24);
    object.setAllColours(colour);
    for (int k = 0; k < 6; ++k) {
        const float theta = k * thirdPiF;
        const Vec4 u(std::sin(theta), std::cos(theta), 0, 0);
        const Vec4 c(radius * u.x, radius * u.y, 0, 1);
        object.setVertex(4 * k, c);
        object.setVertex(4 * k + 1, Vec4(c.x - border * u.x, c.y - border * u.y, 0, 1));
        object.setVertex(4 * k + 2, Vec4(c.x + border * u.x, c.y + border * u.y, 0, 1));
        object.setVertex(4 * k + 3, c);
        object.setColour(4 * k + 2, rimColour);
        object.setColour(4 * k + 3, rimColour);
    }
    setHexOutlineTriangles(object.triangles.data(), 0);
    object.materialId = materialId;
    return object;
}

NodeGroup createHexagonTriangles(float angle, float radius, int count, const Vec4& colour,
                                 int materialId) {
    return sectorTriangles(angle, radius, count, 1,
                           [&](NodeGroup& group, const Vec4& p, const Vec4& q) {
                               group.add(triangle(p, q, Vec4(0, 0, 0, 1), colour, materialId));
                           });
}

NodeGroup createSplitHexagonTriangles(float angle, float radius, int count, const Vec4& colour,
                                      int materialId) {
    return sectorTriangles(angle, radius, count, 4,
                           [&](NodeGroup& group, const Vec4& p, const Vec4& q) {
                               const Vec4 m((p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2, 1);
                               const Vec4 a(p.x / 2, p.y / 2, p.z / 2, 1);
                               const Vec4 b(q.x / 2, q.y / 2, q.z / 2, 1);
                               group.add(triangle(p, m, a, colour, materialId));
                               group.add(triangle(m, q, b, colour, materialId));
                               group.add(triangle(b, Vec4(0, 0, 0, 1), a, colour, materialId));
                               group.add(triangle(m, b, a, colour, materialId));
                           });
}

}  // namespace patterns
