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
class DepthOrder {
public:
    // Indices of `cloud`'s points, nearest first; `toCamera` takes its positions into
    // camera space. Valid until the next call.
    const std::vector<uint16_t>& nearestFirst(const Object& cloud, const Mat4& toCamera);

private:
    std::vector<std::pair<float, uint16_t>> keys;  // distance along the view, index
    std::vector<uint16_t> order;
};
