#include "object/ObjectFactory.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "object/Object.h"
#include "util/Assert.h"

namespace {

void setPosition(Object* o, int i, float x, float y, float z) {
    float* p = o->positions + 4 * i;
    p[0] = x;
    p[1] = y;
    p[2] = z;
    p[3] = 1;
}

void setTriangle(Object* o, int k, uint16_t a, uint16_t b, uint16_t c) {
    uint16_t* t = o->triangles + 3 * k;
    t[0] = a;
    t[1] = b;
    t[2] = c;
}

void setRectangle(Object* o, float left, float bottom, float right, float top) {
    setPosition(o, 0, left, bottom, 0);
    setPosition(o, 1, right, bottom, 0);
    setPosition(o, 2, right, top, 0);
    setPosition(o, 3, left, top, 0);
}

// Splits each quad (a, b, c, d) into (a, b, c) and (a, c, d).
void setQuads(Object* o, const uint16_t (*quads)[4], int numQuads) {
    for (int q = 0; q < numQuads; ++q) {
        setTriangle(o, 2 * q, quads[q][0], quads[q][1], quads[q][2]);
        setTriangle(o, 2 * q + 1, quads[q][0], quads[q][2], quads[q][3]);
    }
}

// Unshares `source` (then freed) and maps each quad's two triangles onto the unit square.
Object* unshareQuads(Object* source) {
    Object* o = source->unshareVertices();
    delete source;
    static const float quadCoords[12] = {0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0};
    o->texCoords = new float[o->numVertices * 2];
    for (int v = 0; v < o->numVertices; ++v) {
        o->texCoords[2 * v] = quadCoords[(2 * v) % 12];
        o->texCoords[2 * v + 1] = quadCoords[(2 * v + 1) % 12];
    }
    return o;
}

// Rotates every triangle so that its last (provoking) vertex belongs to its own face only.
void assignProvokingVertices(Object* m) {
    const int triPerFace = 4;
    ASSERT(m->numTriangles % triPerFace == 0);
    const int none = -1;
    int* owner = new int[m->numVertices];
    std::fill(owner, owner + m->numVertices, none);
    auto rotate = [](uint16_t* t) {
        const uint16_t first = t[0];
        t[0] = t[1];
        t[1] = t[2];
        t[2] = first;
    };
    const int numFaces = m->numTriangles / triPerFace;
    for (int f = 0; f < numFaces; ++f) {
        for (int k = f * triPerFace; k < (f + 1) * triPerFace; ++k) {
            uint16_t* t = m->triangles + 3 * k;
            for (int step = 0; step < 4 && owner[t[2]] != f; ++step) rotate(t);
            if (owner[t[2]] == f) continue;
            for (int step = 0; step < 4 && owner[t[2]] != none; ++step) rotate(t);
            if (owner[t[2]] != none) ASSERT(false);
            owner[t[2]] = f;
        }
    }
    delete[] owner;
}

}  // namespace

Object* createQuad(float left, float bottom, float right, float top, const Vec4& colour) {
    Object* o = new Object(4, 2);
    setRectangle(o, left, bottom, right, top);
    std::copy(quadTriangles, quadTriangles + 6, o->triangles);
    o->setAllColours(colour);
    return o;
}

Object* createCube() {
    Object* corners = new Object(8, 12);
    const float h = 0.5f;
    setPosition(corners, 0, -h, h, -h);
    setPosition(corners, 1, -h, h, h);
    setPosition(corners, 2, h, h, h);
    setPosition(corners, 3, h, h, -h);
    for (int i = 0; i < 4; ++i) {
        const float* top = corners->positions + 4 * i;
        setPosition(corners, i + 4, top[0], -h, top[2]);
    }
    // Top, bottom, back (-z), front (+z), left (-x), right (+x), counter-clockwise outside.
    static const uint16_t quads[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {0, 3, 7, 4},
                                         {2, 1, 5, 6}, {5, 1, 0, 4}, {7, 3, 2, 6}};
    setQuads(corners, quads, 6);
    return unshareQuads(corners);
}

Object* createPlane(float width, float depth) {
    Object* corners = new Object(4, 2);
    const float x = width / 2, z = depth / 2;
    setPosition(corners, 0, -x, 0, -z);
    setPosition(corners, 1, -x, 0, z);
    setPosition(corners, 2, x, 0, z);
    setPosition(corners, 3, x, 0, -z);
    static const uint16_t quad[1][4] = {{0, 1, 2, 3}};
    setQuads(corners, quad, 1);
    corners->setAllColours(Vec4(1, 1, 1, 1));
    Object* o = unshareQuads(corners);
    o->computeFaceNormals();
    return o;
}

Object* createTriangle(float width, float height) {
    Object* o = new Object(3, 1);
    setPosition(o, 0, -width / 2, -height / 2, 0);
    setPosition(o, 1, width / 2, -height / 2, 0);
    setPosition(o, 2, 0, height / 2, 0);
    setTriangle(o, 0, 0, 1, 2);
    o->setAllColours(Vec4(1, 1, 1, 1));
    return o;
}

Object* createCubeCorner(float size, float flap) {
    const float h = size / 2, g = -(h + flap);
    const float positions[14][3] = {{h, h, h},  {h, h, g},   {-h, h, g},  {-h, h, -h}, {g, h, -h},
                                    {g, h, h},  {g, -h, h},  {-h, -h, h}, {-h, g, h},  {h, g, h},
                                    {h, g, -h}, {h, -h, -h}, {h, -h, g},  {h, h, g}};
    const float coords[14][2] = {{0.5f, 0.5f},         {0.5f, 1.0f},         {0.40625f, 1.0f},
                                 {0.40625f, 0.59375f}, {0.0f, 0.59375f},     {0.0f, 0.5f},
                                 {0.0f, 0.40625f},     {0.40625f, 0.40625f}, {0.40625f, 0.0f},
                                 {0.5f, 0.0f},         {0.59375f, 0.0f},     {0.59375f, 0.40625f},
                                 {1.0f, 0.40625f},     {1.0f, 0.5f}};
    // Four triangles per face: y = h, z = h, x = h.
    static const uint16_t triangles[12][3] = {{0, 1, 3},  {1, 2, 3},   {3, 4, 5},    {5, 0, 3},
                                              {0, 5, 6},  {0, 6, 7},   {7, 8, 9},    {9, 0, 7},
                                              {0, 9, 10}, {10, 11, 0}, {11, 12, 13}, {13, 0, 11}};

    Object shared(14, 12);
    shared.texCoords = new float[14 * 2];
    for (int i = 0; i < 14; ++i) {
        setPosition(&shared, i, positions[i][0], positions[i][1], positions[i][2]);
        shared.texCoords[2 * i] = coords[i][0];
        shared.texCoords[2 * i + 1] = coords[i][1];
    }
    for (int k = 0; k < 12; ++k)
        setTriangle(&shared, k, triangles[k][0], triangles[k][1], triangles[k][2]);

    Object* m = shared.unshareVertices();
    m->computeFaceNormals();
    assignProvokingVertices(m);
    m->setAllColours(Vec4(1, 1, 1, 1));
    return m;
}

void setStripTriangles(Object* object) {
    for (int k = 0; k < 63; ++k) {
        const uint16_t outer = 2 * k;
        setTriangle(object, 2 * k, outer, outer + 1, outer + 3);
        setTriangle(object, 2 * k + 1, outer, outer + 3, outer + 2);
    }
}

void setArcStrip(Object* object, float angle, float radius, float width) {
    for (int i = 0; i < 64; ++i) {
        const float theta = i * angle / 63;
        const float x = radius * std::sin(theta), y = radius * std::cos(theta);
        setPosition(object, 2 * i, x, y, 0);
        // Towards the centre along the vertex's own direction in the xy plane.
        const float length = std::sqrt(x * x + y * y);
        const float inward = length > 0 ? width / length : 0;
        setPosition(object, 2 * i + 1, x - x * inward, y - y * inward, 0);
    }
}

void setBar(Object* object, float left, float right, float height) {
    setRectangle(object, left, -height / 2, right, height / 2);
}

bool rayHitsTriangle(const Vec4& origin, const Vec4& direction, const Vec4& a, const Vec4& b,
                     const Vec4& c) {
    const Vec4 e1 = (b - a).direction(), e2 = (c - a).direction();
    const Vec4 p = direction.cross(e2);
    const float det = e1.dot(p);
    if (det > -0.00001f && det < 0.00001f) return false;
    const Vec4 s = origin - a;
    const float u = s.dot(p) / det;
    if (u < 0 || u > 1) return false;
    const Vec4 q = s.cross(e1);
    const float v = direction.dot(q) / det;
    if (v < 0 || u + v > 1) return false;
    return true;
}
