#pragma once

#include <cstdint>
#include <utility>
#include <vector>

struct Mat4;
struct Object;

// The order in which to draw an opaque point cloud: nearest the camera first. The depth
// test then rejects most of a hidden point's samples before its fragments are shaded,
// which on a software rasteriser is most of the bridge's frame (its crystals line up
// along the view). Points at the same distance keep their order in the cloud, so that
// coincident points settle their depth ties as before.
//
// Given the projection, the order leaves out the points that lie outside the picture by
// more than their shapes reach: the geometry stage would leave those out anyway
// (outsideView in PointShape.glsl), and the points kept are drawn in the same order among
// themselves, so the picture is the same. It spares the geometry stage of the points out of
// view, and the order to hand over each frame is shorter: while the camera turns, nearly
// every index moves, and the whole order is handed over again.
class DepthOrder {
public:
    // What a point's shape reaches past the picture's edges in clip units: the margin of
    // outsideView in PointShape.glsl.
    static constexpr float shapeReach = 0.1f;
    // Clip units past the picture's edges within which a point is kept: the shape's reach
    // and what the CPU's and the GPU's roundings of a point's clip position may differ by
    // (under 1e-5 of clip coordinates that stay under 100), so that no point that draws is
    // left out.
    static constexpr float reach = shapeReach + 0.005f;

    // Indices of `cloud`'s points, nearest first; `toCamera` takes its positions into
    // camera space, and `projection`, when given, on into clip space, where the points
    // farther than `reach` outside the picture are left out. Valid until the next call.
    const std::vector<uint16_t>& nearestFirst(const Object& cloud, const Mat4& toCamera,
                                              const Mat4* projection = nullptr);

private:
    std::vector<std::pair<float, uint16_t>> keys;  // distance along the view, index
    std::vector<uint16_t> order;
};
