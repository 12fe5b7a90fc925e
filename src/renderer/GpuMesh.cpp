/*
 * Keeps an Object's arrays mirrored in GL buffers. update walks the attribute table and skips
 * arrays the object lacks or whose recorded version and uploaded length still cover what is drawn.
 * It hands the rest to upload, which either reallocates for the whole array or rewrites only the
 * drawn prefix. The vertex array stays bound through update, so attribute pointers and the element
 * buffer are recorded in it. bindPointOrder swaps in a separate element buffer, and bindTriangles
 * puts the triangles back.
 */
#include "renderer/GpuMesh.h"

#include <algorithm>

#include "gl/GL.h"
#include "object/Object.h"

namespace {

struct Attribute {
    MeshArray array;
    GLuint location;
    int components;
    // Pointer to the Object member holding the array, read as object->*values.
    const std::vector<float> Object::*values;
};

// Every per-vertex array an object may have, where each program reads it.
const Attribute attributes[] = {
    {MeshArray::positions, AttributeLocation::vertexPos, 4, &Object::positions},
    {MeshArray::normals, AttributeLocation::vertexNormal, 4, &Object::normals},
    {MeshArray::colours, AttributeLocation::colour, 4, &Object::colours},
    {MeshArray::texCoords, AttributeLocation::texCoord, 2, &Object::texCoords},
    {MeshArray::offsets, AttributeLocation::meshSpaceTransformOffset, 4,
     &Object::meshSpaceTransformOffsets},
};

}  // namespace

GpuMesh::GpuMesh(const Object& object)
    : object(&object), vertexArray(VertexArrayHandle::generate()) {}

size_t GpuMesh::upload(MeshArray which, const void* data, size_t size, int count, int total) {
    Array& array = arrays[static_cast<int>(which)];
    const GLenum target = which == MeshArray::triangles ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    // A reallocation sizes the buffer for every element the array holds, not only the drawn ones,
    // so raising the counts up to the array's size later needs no new buffer.
    const size_t whole = size * total;
    const bool made = static_cast<bool>(array.buffer);
    if (!made) array.buffer = BufferHandle::generate();
    glBindBuffer(target, array.buffer.get());
    // The version is recorded on both paths below.
    array.version = object->version.of(which);
    // A new buffer, or an array grown past the buffer, gets the whole array; otherwise only the
    // first count elements are rewritten. For example, 400 position floats with numVertices
    // lowered to 50 send 200 floats, 800 bytes.
    if (!made || whole > array.bytes) {
        glBufferData(target, static_cast<GLsizeiptr>(whole), data, GL_STATIC_DRAW);
        array.bytes = whole;
        array.uploaded = total;
        return whole;
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(size * count), data);
    // uploaded counts the leading elements known to match the object.
    array.uploaded = count;
    return size * count;
}

size_t GpuMesh::update() {
    glBindVertexArray(vertexArray.get());
    size_t bytes = 0;
    for (const Attribute& attribute : attributes) {
        const std::vector<float>& values = object->*attribute.values;
        if (values.empty()) continue;
        const Array& array = arrays[static_cast<int>(attribute.array)];
        const int count =
            std::min(static_cast<int>(values.size()), attribute.components * object->numVertices);
        const bool made = static_cast<bool>(array.buffer);
        // Skipped when the array is unchanged and every drawn element was uploaded; raising
        // numVertices past uploaded forces an upload even without a version change.
        if (made && array.version == object->version.of(attribute.array) && count <= array.uploaded)
            continue;
        bytes += upload(attribute.array, values.data(), sizeof(float), count,
                        static_cast<int>(values.size()));
        // The attribute pointer is set once, when the buffer is first made. upload left that
        // buffer bound to GL_ARRAY_BUFFER, so the pointer records it in the bound vertex array.
        if (made) continue;
        glVertexAttribPointer(attribute.location, attribute.components, GL_FLOAT, GL_FALSE, 0,
                              nullptr);
        glEnableVertexAttribArray(attribute.location);
    }
    const std::vector<uint16_t>& triangles = object->triangles;
    const Array& indices = arrays[static_cast<int>(MeshArray::triangles)];
    const int count = std::min(static_cast<int>(triangles.size()), 3 * object->numTriangles);
    // The element buffer binding belongs to the vertex array, so uploading the triangles while it
    // is bound attaches them to it.
    if (!triangles.empty() &&
        (!indices.buffer || indices.version != object->version.of(MeshArray::triangles) ||
         count > indices.uploaded))
        bytes += upload(MeshArray::triangles, triangles.data(), sizeof(uint16_t), count,
                        static_cast<int>(triangles.size()));
    return bytes;
}

void GpuMesh::bindTriangles() const {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER,
                 arrays[static_cast<int>(MeshArray::triangles)].buffer.get());
}

size_t GpuMesh::bindPointOrder(const std::vector<uint16_t>& next, int count) {
    if (!orderBuffer) orderBuffer = BufferHandle::generate();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, orderBuffer.get());
    const size_t bytes = sizeof(uint16_t) * count;
    // An order longer than the buffer holds reallocates it and sends every index.
    if (bytes > orderBytes) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), next.data(),
                     GL_STREAM_DRAW);
        orderBytes = bytes;
        order.assign(next.begin(), next.begin() + count);
        return bytes;
    }
    // Only the stretch between the first and the last index that moved.
    int first = 0, last = count - 1;
    while (first < count && order[first] == next[first]) ++first;
    if (first == count) return 0;
    while (order[last] == next[last]) --last;
    const size_t changed = sizeof(uint16_t) * (last - first + 1);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(sizeof(uint16_t) * first),
                    static_cast<GLsizeiptr>(changed), next.data() + first);
    std::copy(next.begin() + first, next.begin() + last + 1, order.begin() + first);
    return changed;
}
