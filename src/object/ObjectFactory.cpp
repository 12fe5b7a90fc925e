/*
 * Builds the stock meshes, and the strips and bars whose positions are rewritten in place. A
 * builder lays out shared corners with setVertex and setTriangle. Where faces need texture
 * coordinates or normals of their own, the mesh goes through unshareVertices. Then unshareQuads
 * maps each quad onto the unit square, computeFaceNormals gives flat normals and
 * assignProvokingVertices picks which vertex carries each face's flat values. The strip fillers
 * rewrite the positions of an existing 128-vertex object, and rayHitsTriangle is a standalone
 * intersection test.
 */
#include "object/ObjectFactory.h"

#include <algorithm>
#include <cmath>

#include "object/Object.h"
#include "util/Assert.h"

namespace {

// The vertex order matches quadTriangles, so both triangles wind counter-clockwise seen from +z.
void setRectangle(Object& o, float left, float bottom, float right, float top) {
    o.setVertex(0, Vec4(left, bottom, 0));
    o.setVertex(1, Vec4(right, bottom, 0));
    o.setVertex(2, Vec4(right, top, 0));
    o.setVertex(3, Vec4(left, top, 0));
}

// Splits each quad (a, b, c, d) into (a, b, c) and (a, c, d).
void setQuads(Object& o, const uint16_t (*quads)[4], int numQuads) {
    // Quad q fills triangles 2q and 2q+1, so the object needs room for 2 * numQuads triangles.
    for (int q = 0; q < numQuads; ++q) {
        o.setTriangle(2 * q, quads[q][0], quads[q][1], quads[q][2]);
        o.setTriangle(2 * q + 1, quads[q][0], quads[q][2], quads[q][3]);
    }
}

// Unshares `source` and maps each quad's two triangles onto the unit square.
Object unshareQuads(const Object& source) {
    Object o = source.unshareVertices();
    // Six (u, v) pairs. The first triangle (a, b, c) gets (0,0), (0,1), (1,1) and the second (a,
    // c, d) gets (0,0), (1,1), (1,0).
    static const float quadCoords[12] = {0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0};
    // Replaces any texture coordinates copied from the source.
    o.texCoords.resize(2 * o.numVertices);
    // Vertex v takes pair v mod 6, so each run of six vertices repeats the mapping; vertex 7, for
    // example, reads entries 2 and 3, giving (0, 1).
    for (int v = 0; v < o.numVertices; ++v) {
        o.texCoords[2 * v] = quadCoords[(2 * v) % 12];
        o.texCoords[2 * v + 1] = quadCoords[(2 * v + 1) % 12];
    }
    return o;
}

// Rotates every triangle so that its last (provoking) vertex belongs to its own face only.
void assignProvokingVertices(Object& m) {
    const int triPerFace = 4;
    // Faces are runs of four consecutive triangles, so the triangle count must be a multiple of
    // four.
    ASSERT(m.numTriangles % triPerFace == 0);
    const int none = -1;
    // owner[v] is the face whose flat values vertex v carries, or none.
    std::vector<int> owner(m.numVertices, none);
    // A cyclic rotation keeps the triangle's winding, so front faces stay front faces.
    auto rotate = [](uint16_t* t) {
        const uint16_t first = t[0];
        t[0] = t[1];
        t[1] = t[2];
        t[2] = first;
    };
    const int numFaces = m.numTriangles / triPerFace;
    for (int f = 0; f < numFaces; ++f) {
        for (int k = f * triPerFace; k < (f + 1) * triPerFace; ++k) {
            uint16_t* t = &m.triangles[3 * k];
            // First try to end on a vertex this face already owns; three rotations return to the
            // start, so four steps try every choice.
            for (int step = 0; step < 4 && owner[t[2]] != f; ++step) rotate(t);
            if (owner[t[2]] == f) continue;
            // Otherwise end on a vertex no face owns yet and claim it, since a vertex owned by
            // another face would show that face's values.
            for (int step = 0; step < 4 && owner[t[2]] != none; ++step) rotate(t);
            if (owner[t[2]] != none) ASSERT(false);
            owner[t[2]] = f;
        }
    }
}

}  // namespace

Object createQuad(float left, float bottom, float right, float top, const Vec4& colour) {
    // Object(4, 2) sizes the triangle array at six indices, exactly what the copy fills.
    Object o(4, 2);
    setRectangle(o, left, bottom, right, top);
    std::copy(quadTriangles, quadTriangles + 6, o.triangles.begin());
    o.setAllColours(colour);
    return o;
}

Object createCube() {
    // Eight shared corners and 12 triangles: vertices 0-3 form the top ring at y = h and 4-7 lie
    // directly below them.
    Object corners(8, 12);
    const float h = 0.5f;
    corners.setVertex(0, Vec4(-h, h, -h));
    corners.setVertex(1, Vec4(-h, h, h));
    corners.setVertex(2, Vec4(h, h, h));
    corners.setVertex(3, Vec4(h, h, -h));
    for (int i = 0; i < 4; ++i) {
        const Vec4 top = corners.vertex(i);
        corners.setVertex(i + 4, Vec4(top.x, -h, top.z));
    }
    // Top, bottom, back (-z), front (+z), left (-x), right (+x), counter-clockwise outside.
    static const uint16_t quads[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {0, 3, 7, 4},
                                         {2, 1, 5, 6}, {5, 1, 0, 4}, {7, 3, 2, 6}};
    setQuads(corners, quads, 6);
    // Each face gets six vertices of its own, so the unit-square texture coordinates repeat per
    // face.
    return unshareQuads(corners);
}

Object createPlane(float width, float depth) {
    Object corners(4, 2);
    const float x = width / 2, z = depth / 2;
    corners.setVertex(0, Vec4(-x, 0, -z));
    corners.setVertex(1, Vec4(-x, 0, z));
    corners.setVertex(2, Vec4(x, 0, z));
    corners.setVertex(3, Vec4(x, 0, -z));
    static const uint16_t quad[1][4] = {{0, 1, 2, 3}};
    setQuads(corners, quad, 1);
    corners.setAllColours(Vec4(1, 1, 1, 1));
    // Colours are set before unsharing so that the copy carries them, and normals only after,
    // since unshareVertices does not copy normals.
    Object o = unshareQuads(corners);
    o.computeFaceNormals();
    return o;
}

Object createTriangle(float width, float height) {
    Object o(3, 1);
    o.setVertex(0, Vec4(-width / 2, -height / 2, 0));
    o.setVertex(1, Vec4(width / 2, -height / 2, 0));
    o.setVertex(2, Vec4(0, height / 2, 0));
    o.setTriangle(0, 0, 1, 2);
    o.setAllColours(Vec4(1, 1, 1, 1));
    return o;
}

Object createCubeCorner(float size, float flap) {
    // g lies flap beyond the far side of the cube, at -(h + flap), so each face reaches past the
    // cube's edge.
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

    // Vertex 0 is the shared corner (h, h, h). The triangle table lists each face's four triangles
    // together, which is the grouping assignProvokingVertices expects.
    Object shared(14, 12);
    shared.texCoords.resize(14 * 2);
    for (int i = 0; i < 14; ++i) {
        shared.setVertex(i, Vec4(positions[i][0], positions[i][1], positions[i][2]));
        shared.texCoords[2 * i] = coords[i][0];
        shared.texCoords[2 * i + 1] = coords[i][1];
    }
    for (int k = 0; k < 12; ++k)
        shared.setTriangle(k, triangles[k][0], triangles[k][1], triangles[k][2]);

    // Unsharing before the normals gives each triangle its own flat normal. The later rotation
    // only reorders indices, so each normal stays with its vertex.
    Object m = shared.unshareVertices();
    m.computeFaceNormals();
    assignProvokingVertices(m);
    m.setAllColours(Vec4(1, 1, 1, 1));
    return m;
}

Object createStrip(const Vec4& colour) {
    // 64 vertex pairs give 63 quads of two triangles each: 126 triangles.
    Object strip(128, 126);
    setStripTriangles(strip);
    // w = 1 so that the placeholder positions are points until a filler writes them.
    for (int i = 0; i < 128; ++i) strip.setVertex(i, Vec4(0, 0, 0, 1));
    strip.setAllColours(colour);
    return strip;
}

void setStripTriangles(Object& object) {
    for (int k = 0; k < 63; ++k) {
        // Pair k is vertices 2k (outer) and 2k+1, and the two triangles close the quad to the next
        // pair. For k = 0 they are (0, 1, 3) and (0, 3, 2); k = 62 reaches vertex 127.
        const uint16_t outer = 2 * k;
        object.setTriangle(2 * k, outer, outer + 1, outer + 3);
        object.setTriangle(2 * k + 1, outer, outer + 3, outer + 2);
    }
}

void setArcStrip(Object& object, float angle, float radius, float width) {
    for (int i = 0; i < 64; ++i) {
        // theta runs from 0 to `angle` in 63 equal steps, so the last pair lands exactly on
        // `angle`.
        const float theta = i * angle / 63;
        const float x = radius * std::sin(theta), y = radius * std::cos(theta);
        object.setVertex(2 * i, Vec4(x, y, 0));
        // Towards the centre along the vertex's own direction in the xy plane.
        const float length = std::sqrt(x * x + y * y);
        // The inner vertex is the outer one scaled by 1 - width/length. With radius 2 and width
        // 0.5 it sits at 0.75 of the way out, at distance 1.5. A zero radius leaves both vertices
        // at the origin.
        const float inward = length > 0 ? width / length : 0;
        object.setVertex(2 * i + 1, Vec4(x - x * inward, y - y * inward, 0));
    }
}

void setBar(Object& object, float left, float right, float height) {
    setRectangle(object, left, -height / 2, right, height / 2);
}

bool rayHitsTriangle(const Vec4& origin, const Vec4& direction, const Vec4& a, const Vec4& b,
                     const Vec4& c) {
    const Vec4 e1 = (b - a).direction(), e2 = (c - a).direction();
    const Vec4 p = direction.cross(e2);
    const float det = e1.dot(p);
    // A determinant near zero means the line runs parallel to the triangle's plane.
    if (det > -0.00001f && det < 0.00001f) return false;
    const Vec4 s = origin - a;
    const float u = s.dot(p) / det;
    if (u < 0 || u > 1) return false;
    const Vec4 q = s.cross(e1);
    const float v = direction.dot(q) / det;
    if (v < 0 || u + v > 1) return false;
    return true;
}
