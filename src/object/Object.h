#pragma once

#include <cstdint>

#include "matrix/Mat4.h"
#include "matrix/Vec4.h"

// One mesh in memory: per-vertex arrays, an indexed triangle list (counter-clockwise from
// the front), the registered id of the material that draws it and the pass it belongs to.
// An Object owns no GPU resources; the renderer streams its arrays when drawing it.
// Arrays are contiguous: 4 floats per position, normal, colour and offset, 2 per texCoord.
struct Object {
    Object(uint16_t numVertices, uint16_t numTriangles);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint16_t numVertices;
    float* positions;
    float* normals = nullptr;
    float* colours = nullptr;
    float* texCoords = nullptr;
    Mat4* meshSpaceTransform = nullptr;          // not owned
    float* meshSpaceTransformOffsets = nullptr;  // not owned
    uint16_t numTriangles;
    uint16_t* triangles;
    int32_t materialId = -1;  // -1: none, must be set before drawing
    bool opaque = true;       // false: drawn in the additive pass

    // A new object with three vertices of its own per triangle (positions, colours and
    // texture coordinates copied; normals and mesh-space fields not).
    Object* unshareVertices() const;
    // Flat normals; a vertex shared by several triangles keeps the last one's normal.
    void computeFaceNormals();
    // Replaces every position p by m * p.
    void transform(const Mat4& m);
    // Sets every colour for time t of a fade lasting `duration`; true once it is over.
    bool fadeColoursUp(float duration, double t);
    bool fadeColoursDown(float duration, double t);

    // Allocates `colours` if needed and sets every entry.
    void setAllColours(const Vec4& colour);
    // Position i as a Vec4.
    Vec4 vertex(int i) const;
};
