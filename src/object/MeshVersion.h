#pragma once

#include <cstdint>

// The arrays of a mesh (Object), each kept up to date on its own in a copy of the mesh.
enum class MeshArray { positions, normals, colours, texCoords, offsets, triangles };

// How a copy of a mesh kept elsewhere (the renderer's, in GPU buffers) stays current: a
// count of the writes to each array, which whoever writes an array bumps, and where the
// keeper of the copy keeps it, which only the keeper sets. A copied mesh is a new mesh,
// with nothing kept of it yet; a mesh assigned over has had every array replaced, and keeps
// its keeper.
class MeshVersion {
public:
    static constexpr int numArrays = 6;

    MeshVersion() = default;
    MeshVersion(const MeshVersion& /*other*/) {}
    MeshVersion& operator=(const MeshVersion& /*other*/) {
        for (uint32_t& count : writes) ++count;
        return *this;
    }

    void bump(MeshArray array) { ++writes[static_cast<int>(array)]; }
    uint32_t of(MeshArray array) const { return writes[static_cast<int>(array)]; }

    // The keeper's index of its copy, -1 before it makes one.
    mutable int keeperSlot = -1;

private:
    uint32_t writes[numArrays] = {};
};
