#pragma once

// The grid on which the opening scene samples every cloud layer image: x from 0 to 14.5 and
// z from 0 to 9.5 in steps of 0.5 (30 x 20 samples), each sample reading one pixel of the
// 512 x 512 layer; a sample at least minAlpha opaque becomes a cube. The cloud generator
// (tools/clouds) samples its layers the same way to count the cubes a field will make.
namespace CloudGrid {

constexpr int layerSize = 512;
constexpr float width = 15.0f;
constexpr float depth = 10.0f;
constexpr float step = 0.5f;
constexpr float minAlpha = 0.1f;

// Calls visit(x, z) for every sample, x in the outer loop; single precision, as the
// positions are accumulated.
template <typename Visit>
void forEachSample(Visit visit) {
    for (float x = 0; x < width; x += step)
        for (float z = 0; z < depth; z += step) visit(x, z);
}

// The pixel a sample reads in a layer of the given size, truncated toward zero.
inline int row(float z, int height) { return static_cast<int>((z / depth) * height); }
inline int column(float x, int layerWidth) { return static_cast<int>(layerWidth * (x / width)); }

}  // namespace CloudGrid
