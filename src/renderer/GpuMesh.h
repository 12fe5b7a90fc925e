#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gl/GLHandle.h"
#include "object/MeshVersion.h"

struct Object;

// The GPU copy of one Object, made when it is first drawn: a vertex array with a buffer for
// each array the object has, at the attribute locations every program is linked with
// (gl/GL.h), and one for its triangles. An array is uploaded again only when the object's
// version says it was written since, and only as far as the object's counts reach; an
// opaque point cloud's drawing order goes into a buffer of its own, only where it differs
// from the last one. Every call says how many bytes it handed to GL.
class GpuMesh {
public:
    explicit GpuMesh(const Object& object);

    // Brings the copy up to date with the object it was made for, leaving its vertex array
    // bound. Returns the bytes uploaded.
    size_t update();
    // Makes the triangles the element buffer of the bound vertex array.
    void bindTriangles() const;
    // Makes `order`, the first `count` indices of which are drawn, the element buffer.
    // Returns the bytes uploaded.
    size_t bindPointOrder(const std::vector<uint16_t>& order, int count);

    const Object* object;  // the object it copies

private:
    struct Array {
        BufferHandle buffer;
        uint32_t version = 0;  // the object's version of the array when last uploaded
        int uploaded = 0;      // the elements (floats or indices) uploaded then
        size_t bytes = 0;      // the buffer's size
    };

    // Uploads array `which`, `count` elements of `size` bytes from `data` of `total`,
    // whole when it is new or has outgrown its buffer.
    size_t upload(MeshArray which, const void* data, size_t size, int count, int total);

    VertexArrayHandle vertexArray;
    Array arrays[MeshVersion::numArrays];
    BufferHandle orderBuffer;
    std::vector<uint16_t> order;  // the order last uploaded
    size_t orderBytes = 0;
};
