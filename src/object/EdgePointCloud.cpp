#include "object/EdgePointCloud.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_set>
#include <vector>

#include "object/Object.h"
#include "util/Assert.h"
#include "util/Log.h"

namespace {

constexpr size_t maxPoints = std::numeric_limits<uint16_t>::max();

// Appends the edge's points while the cloud can hold them all, and returns how many the
// edge has: an edge of a corrupt mesh can be long enough for billions of them. One whose
// length is not a number or beyond a float's range has no length to string points along.
double appendEdgePoints(const Vec4& from, const Vec4& to, float spacing,
                        std::vector<Vec4>& points) {
    const Vec4 delta = to - from;
    const float d = delta.length();
    if (!std::isfinite(d)) return 0;
    const double steps = std::floor(d / spacing);
    if (!(steps >= 1)) return 0;
    if (points.size() + steps > maxPoints) return steps;
    const int n = static_cast<int>(steps);
    const Vec4 step = delta * (spacing / d);
    Vec4 point = from;
    for (int k = 0; k < n; ++k, point += step) points.push_back(point);
    return n;
}

}  // namespace

Object createEdgePointCloud(const Object& mesh, float spacing, const char* meshName) {
    // Keys of directed edges, a * 65536 + b. The first check proves the set behaves as a
    // set; its key stays, so an edge between vertices 1 and 2 never adds points.
    std::unordered_set<uint32_t> lines;
    ASSERT(lines.insert((1 << 16) | 2).second);
    ASSERT(!lines.insert((1 << 16) | 2).second);
    auto insertEdge = [&lines](uint32_t a, uint32_t b) {
        return lines.insert(a << 16 | b).second && lines.insert(b << 16 | a).second;
    };

    std::vector<Vec4> points;
    double count = 0;
    for (int k = 0; k < mesh.numTriangles; ++k) {
        const uint16_t* corner = &mesh.triangles[3 * k];
        for (int e = 0; e < 3; ++e) {
            const uint16_t a = corner[e], b = corner[(e + 1) % 3];
            if (insertEdge(a, b))
                count += appendEdgePoints(mesh.vertex(a), mesh.vertex(b), spacing, points);
        }
    }
    if (count > maxPoints)
        LOG_FATAL("The point cloud of %s has %zu points; an object holds at most %zu", meshName,
                  static_cast<size_t>(std::min(count, 1e18)), maxPoints);

    Object cloud(static_cast<uint16_t>(points.size()), 0);
    for (size_t i = 0; i < points.size(); ++i) cloud.setVertex(static_cast<int>(i), points[i]);
    return cloud;
}
