#include "object/Object.h"

#include <algorithm>
#include <cmath>

#include "matrix/Angles.h"

Object::Object(uint16_t numVertices, uint16_t numTriangles)
    : numVertices(numVertices),
      positions(new float[numVertices * 4]),
      numTriangles(numTriangles),
      triangles(new uint16_t[numTriangles * 3]) {}

Object::~Object() {
    delete[] positions;
    delete[] triangles;
    delete[] normals;
    delete[] colours;
    delete[] texCoords;
}

void Object::setAllColours(const Vec4& colour) {
    if (colours == nullptr) colours = new float[numVertices * 4];
    for (int i = 0; i < numVertices; ++i) {
        colours[4 * i] = colour.x;
        colours[4 * i + 1] = colour.y;
        colours[4 * i + 2] = colour.z;
        colours[4 * i + 3] = colour.w;
    }
}

Object* Object::unshareVertices() const {
    Object* result = new Object(3 * numTriangles, numTriangles);
    if (colours != nullptr) result->colours = new float[result->numVertices * 4];
    if (texCoords != nullptr) result->texCoords = new float[result->numVertices * 2];
    for (int k = 0; k < numTriangles; ++k) {
        for (int corner = 0; corner < 3; ++corner) {
            const int from = triangles[3 * k + corner];
            const int to = 3 * k + corner;
            std::copy_n(positions + 4 * from, 4, result->positions + 4 * to);
            if (colours != nullptr) std::copy_n(colours + 4 * from, 4, result->colours + 4 * to);
            if (texCoords != nullptr)
                std::copy_n(texCoords + 2 * from, 2, result->texCoords + 2 * to);
            result->triangles[to] = static_cast<uint16_t>(to);
        }
    }
    return result;
}

void Object::computeFaceNormals() {
    if (normals == nullptr) normals = new float[numVertices * 4];
    for (int k = 0; k < numTriangles; ++k) {
        const uint16_t* corner = triangles + 3 * k;
        const Vec4 a = vertex(corner[0]), b = vertex(corner[1]), c = vertex(corner[2]);
        Vec4 n = (b - a).cross(c - a);
        n.normalise();
        for (int i = 0; i < 3; ++i) {
            float* out = normals + 4 * corner[i];
            out[0] = n.x;
            out[1] = n.y;
            out[2] = n.z;
            out[3] = 0;
        }
    }
}

void Object::transform(const Mat4& m) {
    for (int i = 0; i < numVertices; ++i) {
        const Vec4 p = m.transform(vertex(i));
        float* out = positions + 4 * i;
        out[0] = p.x;
        out[1] = p.y;
        out[2] = p.z;
        out[3] = p.w;
    }
}

Vec4 Object::vertex(int i) const {
    const float* p = positions + 4 * i;
    return Vec4(p[0], p[1], p[2], p[3]);
}

bool Object::fadeColoursUp(float duration, double t) {
    if (t >= duration) {
        setAllColours(Vec4(1, 1, 1, 1));
        return true;
    }
    // Rises from 0 to 1: the last quarter of a sine wave, lifted by one.
    const float v = 1 + std::sin(t / duration * halfPi + threeHalfPi);
    setAllColours(Vec4(v, v, v, v));
    return false;
}

bool Object::fadeColoursDown(float duration, double t) {
    if (t >= duration) {
        setAllColours(Vec4(0, 0, 0, 0));
        return true;
    }
    const float v = 1 - std::sin(t / duration * halfPi);
    setAllColours(Vec4(v, v, v, v));
    return false;
}
