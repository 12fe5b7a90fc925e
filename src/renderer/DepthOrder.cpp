#include "renderer/DepthOrder.h"

#include <algorithm>

#include "matrix/Mat4.h"
#include "object/Object.h"

const std::vector<uint16_t>& DepthOrder::nearestFirst(const Object& cloud, const Mat4& toCamera) {
    const int n = cloud.numVertices;
    keys.resize(n);
    order.resize(n);
    for (int i = 0; i < n; ++i) {
        const float* p = &cloud.positions[4 * i];
        // The camera looks down -z: the nearer a point, the larger its z.
        const float z = toCamera.transform(Vec4(p[0], p[1], p[2], p[3])).z;
        keys[i] = {-z, static_cast<uint16_t>(i)};
    }
    std::sort(keys.begin(), keys.end());
    for (int i = 0; i < n; ++i) order[i] = keys[i].second;
    return order;
}
