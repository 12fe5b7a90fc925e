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
// Given the projection, the order leaves out the points that lie well outside the picture:
// the shapes a geometry stage makes of them would be left out there anyway (outsideView in
// PointShape.glsl, which reaches 0.1 past the picture's edges in clip units), and the
// points kept are drawn in the same order among themselves, so the picture is the same. It
// spares the geometry stage of the points out of view, and the order to hand over is
// shorter.
class DepthOrder {
public:
    // Clip units past the picture's edges within which a point is kept: twice what a point's
    // shape reaches, so that no rounding leaves out a point that draws.
    static constexpr float reach = 0.2f;

    // Indices of `cloud`'s points, nearest first; `toCamera` takes its positions into
    // camera space, and `projection`, when given, on into clip space, where the points
    // farther than `reach` outside the picture are left out. Valid until the next call.
    const std::vector<uint16_t>& nearestFirst(const Object& cloud, const Mat4& toCamera,
                                              const Mat4* projection = nullptr);

private:
    std::vector<std::pair<float, uint16_t>> keys;  // distance along the view, index
    std::vector<uint16_t> order;
};
