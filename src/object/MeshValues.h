#pragma once

#include <vector>

#include "object/Object.h"

// The arrays of an object that scenes animate, its positions and colours, as plain values:
// what a scene keeps of the meshes it writes frame by frame when it hands out its state,
// and puts back into the same objects.
struct MeshValues {
    std::vector<float> positions;
    std::vector<float> colours;

    static MeshValues of(const Object& object) { return {object.positions, object.colours}; }

    // Writes the arrays back, marked as written like any other write to the mesh.
    void applyTo(Object& object) const {
        object.positions = positions;
        object.colours = colours;
        object.changed(MeshArray::positions);
        object.changed(MeshArray::colours);
    }
};
