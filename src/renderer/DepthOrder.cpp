/*
 * Sorts a point cloud's vertices by distance along the view, optionally dropping those the
 * projection puts outside the picture. keys and order are members reused from call to call, so
 * their storage is kept.
 */
#include "renderer/DepthOrder.h"

#include <algorithm>
#include <cmath>

#include "matrix/Mat4.h"
#include "object/Object.h"

namespace {

// A point is outside when it lies behind the camera by more than reach or past a side edge by more
// than reach; with w = 1, x = 1.2 exceeds 1.105 and is left out.
bool outsidePicture(const Mat4& projection, const Vec4& inCamera) {
    const Vec4 clip = projection.transform(inCamera);
    const float edge = clip.w + DepthOrder::reach;
    return clip.w < -DepthOrder::reach || std::fabs(clip.x) > edge || std::fabs(clip.y) > edge;
}

}  // namespace

const std::vector<uint16_t>& DepthOrder::nearestFirst(const Object& cloud, const Mat4& toCamera,
                                                      const Mat4* projection) {
    const int n = cloud.numVertices;
    keys.clear();
    for (int i = 0; i < n; ++i) {
        const float* p = &cloud.positions[4 * i];
        const Vec4 inCamera = toCamera.transform(Vec4(p[0], p[1], p[2], p[3]));
        if (projection != nullptr && outsidePicture(*projection, inCamera)) continue;
        // The camera looks down -z: the nearer a point, the larger its z.
        keys.emplace_back(-inCamera.z, static_cast<uint16_t>(i));
    }
    std::sort(keys.begin(), keys.end());
    order.resize(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) order[i] = keys[i].second;
    return order;
}
