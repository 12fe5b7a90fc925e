/*
 * Stores a mesh as flat arrays: four floats per position, colour and normal, two per texture
 * coordinate and three indices per triangle. Each method that writes an array marks it through
 * changed(). Per-vertex accessors go through load() and store(). The bulk operations resize the
 * arrays they fill, except setAllAlphas, which needs colours already sized.
 */
#include "object/Object.h"

#include <algorithm>
#include <cmath>

#include "matrix/Angles.h"

namespace {

Vec4 load(const std::vector<float>& array, int i) {
    const float* p = &array[4 * i];
    return Vec4(p[0], p[1], p[2], p[3]);
}

void store(std::vector<float>& array, int i, const Vec4& v) {
    float* p = &array[4 * i];
    p[0] = v.x;
    p[1] = v.y;
    p[2] = v.z;
    p[3] = v.w;
}

}  // namespace

// Only positions and triangles are sized here; colours, normals and texture coordinates are left
// to the methods that fill them.
Object::Object(uint16_t numVertices, uint16_t numTriangles)
    : numVertices(numVertices),
      positions(4 * numVertices),
      numTriangles(numTriangles),
      triangles(3 * numTriangles) {}

void Object::setAllColours(const Vec4& colour) {
    colours.resize(4 * numVertices);
    for (int i = 0; i < numVertices; ++i) store(colours, i, colour);
    changed(MeshArray::colours);
}

void Object::setAllAlphas(float alpha) {
    for (int i = 0; i < numVertices; ++i) colours[4 * i + 3] = alpha;
    changed(MeshArray::colours);
}

// Gives each corner its own vertex, numbered 3k + corner for triangle k. For example, triangles
// (0, 1, 2) and (2, 1, 3) become vertices copied from 0, 1, 2, 2, 1, 3 and triangles (0, 1, 2) and
// (3, 4, 5). Normals are not copied, so computeFaceNormals() can then give each face its own.
Object Object::unshareVertices() const {
    Object result(3 * numTriangles, numTriangles);
    if (!colours.empty()) result.colours.resize(4 * result.numVertices);
    if (!texCoords.empty()) result.texCoords.resize(2 * result.numVertices);
    for (int k = 0; k < numTriangles; ++k) {
        for (int corner = 0; corner < 3; ++corner) {
            const int from = triangles[3 * k + corner];
            const int to = 3 * k + corner;
            result.setVertex(to, vertex(from));
            if (!colours.empty()) result.setColour(to, colour(from));
            if (!texCoords.empty()) std::copy_n(&texCoords[2 * from], 2, &result.texCoords[2 * to]);
            result.triangles[to] = static_cast<uint16_t>(to);
        }
    }
    return result;
}

void Object::computeFaceNormals() {
    normals.resize(4 * numVertices);
    changed(MeshArray::normals);
    for (int k = 0; k < numTriangles; ++k) {
        const uint16_t* corner = &triangles[3 * k];
        const Vec4 a = vertex(corner[0]), b = vertex(corner[1]), c = vertex(corner[2]);
        Vec4 n = (b - a).cross(c - a);
        n.normalise();
        // A vertex shared by several triangles keeps the normal of the last one written; after
        // unshareVertices() no vertex is shared. The normal (b - a) x (c - a) points to the side
        // from which the corners run counter-clockwise.
        for (int i = 0; i < 3; ++i) store(normals, corner[i], n.direction());
    }
}

void Object::transform(const Mat4& m) {
    // Each position is multiplied together with its stored w; normals are left as they were.
    for (int i = 0; i < numVertices; ++i) store(positions, i, m.transform(vertex(i)));
    changed(MeshArray::positions);
}

Vec4 Object::vertex(int i) const { return load(positions, i); }

void Object::setVertex(int i, const Vec4& position) {
    store(positions, i, position);
    changed(MeshArray::positions);
}

Vec4 Object::colour(int i) const { return load(colours, i); }

void Object::setColour(int i, const Vec4& colour) {
    store(colours, i, colour);
    changed(MeshArray::colours);
}

void Object::setTriangle(int k, uint16_t a, uint16_t b, uint16_t c) {
    uint16_t* t = &triangles[3 * k];
    t[0] = a;
    t[1] = b;
    t[2] = c;
    changed(MeshArray::triangles);
}

bool Object::fadeColoursUp(float duration, double t) {
    // Past the end the colour is set to exactly white instead of evaluating the curve, and true
    // reports that the fade is done.
    if (t >= duration) {
        setAllColours(Vec4(1, 1, 1, 1));
        return true;
    }
    // Rises from 0 to 1: the last quarter of a sine wave, lifted by one.
    const float v = 1 + std::sin(t / duration * halfPi + threeHalfPi);
    // Halfway through, v = 1 - cos(pi/4), about 0.293.
    setAllColours(Vec4(v, v, v, v));
    return false;
}

bool Object::fadeColoursDown(float duration, double t) {
    if (t >= duration) {
        setAllColours(Vec4(0, 0, 0, 0));
        return true;
    }
    // v falls from 1 at t = 0 to 0 at t = duration. Halfway it is about 0.293 as well, since 1 -
    // sin(pi/4) equals 1 - cos(pi/4).
    const float v = 1 - std::sin(t / duration * halfPi);
    setAllColours(Vec4(v, v, v, v));
    return false;
}
