#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "matrix/Mat4.h"
#include "matrix/Vec4.h"
#include "object/MeshVersion.h"

// One mesh in memory: per-vertex arrays, an indexed triangle list (counter-clockwise from
// the front), the registered id of the material that draws it and the pass it belongs to.
// An Object owns no GPU resources: the renderer keeps a copy of its arrays in buffers of its
// own, made when it is first drawn, and uploads an array again only when its version says
// it was written since. So whoever writes an array directly marks it with changed(); the
// methods below that write mark what they write.
// Arrays are contiguous: 4 floats per position, normal, colour and offset, 2 per texCoord.
// An optional array is empty when the object has none. The counts may be lowered below
// what the arrays hold: only the first numVertices and numTriangles are drawn.
// An Object is a value: copying one copies its arrays, so the state of a scene's meshes can
// be kept and restored like any other value.
struct Object {
    Object() = default;
    // Room for the positions and triangles (zero-filled); every other array empty.
    Object(uint16_t numVertices, uint16_t numTriangles);

    uint16_t numVertices = 0;
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<float> colours;
    std::vector<float> texCoords;
    std::optional<Mat4> meshSpaceTransform;
    std::vector<float> meshSpaceTransformOffsets;
    uint16_t numTriangles = 0;
    std::vector<uint16_t> triangles;
    int32_t materialId = -1;  // -1: none, must be set before drawing
    bool opaque = true;       // false: drawn in the additive pass
    // What the object's program makes of it frame by frame (u_meshParameters), instead of
    // rewriting every vertex: the bridge's twist, the clouds' flash.
    Vec4 parameters = Vec4(0, 0, 0, 0);
    MeshVersion version;

    // Marks `array` as written since the renderer last uploaded it.
    void changed(MeshArray array) { version.bump(array); }

    // A new object with three vertices of its own per triangle (positions, colours and
    // texture coordinates copied; normals and mesh-space fields not).
    Object unshareVertices() const;
    // Flat normals; a vertex shared by several triangles keeps the last one's normal.
    void computeFaceNormals();
    // Replaces every position p by m * p.
    void transform(const Mat4& m);
    // Sets every colour for time t of a fade lasting `duration`; true once it is over.
    bool fadeColoursUp(float duration, double t);
    bool fadeColoursDown(float duration, double t);

    // Gives the object colours if it has none and sets every entry.
    void setAllColours(const Vec4& colour);
    // Sets the alpha of every colour.
    void setAllAlphas(float alpha);

    Vec4 vertex(int i) const;
    void setVertex(int i, const Vec4& position);
    Vec4 colour(int i) const;
    void setColour(int i, const Vec4& colour);
    void setTriangle(int k, uint16_t a, uint16_t b, uint16_t c);
};
