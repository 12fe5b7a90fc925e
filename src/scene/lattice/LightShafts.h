#pragma once

#include <vector>

#include "matrix/Vec4.h"

struct Node;
struct Object;

// Light shafts from a point source past the edges of nearby cube-corner shapes. For every
// shape near the source, six inner edges are searched in small steps for the part that is
// close to the source and not hidden from it by another nearby shape; each lit part
// becomes a triangle fanning from the source to twice the part's distance.
class LightShafts {
public:
    static constexpr int defaultMaxVerts = 512;  // the source and 255 shafts
    static constexpr float edgeRadius = 2.5f;    // how far from the source edges are lit
    static constexpr float nearbyRadius = 4.0f;  // edgeRadius + 1.5, the reach of a shape

    // `shapes` are the nodes searched, in order; their objects must be cube corners.
    // `rays` comes from createShaftObject with the same capacity.
    LightShafts(const std::vector<Node*>* shapes, Object* rays, int raysMaxVerts = defaultMaxVerts);

    // The shaft object: room for `maxVertices` vertices and triangles, yellow, opaque at
    // the source (vertex 0) and transparent everywhere else; empty until rebuilt.
    static Object createShaftObject(int maxVertices = defaultMaxVerts);

    // Refills the shaft object for a source at `source`.
    void rebuild(const Vec4& source);

    // Collects the shapes within nearbyRadius of `source` in x and y, and their triangles.
    void gatherNearby(const Vec4& source);
    // Searches the edge from S to E of shape `f` (in gathered order) for the part lit from
    // `source`; on success S and E bound it. Needs gatherNearby for the same source.
    bool edgeSearch(int f, const Vec4& source, float radius, Vec4& start, Vec4& end) const;
    // True when the whole line through `source` and `point` crosses a triangle of a
    // gathered shape other than `f`.
    bool blocked(int f, const Vec4& source, const Vec4& point) const;

    int numNearby() const { return static_cast<int>(nearby.size()); }

    int rayMarchSteps = 32;
    float rayMarchFraction = 0.03125f;

private:
    void addShaft(const Vec4& source, const Vec4& start, const Vec4& end);

    const std::vector<Node*>* shapes;
    Object* rays;
    int raysMaxVerts;
    // Per gathered shape, in shapes' order: the node and the range of its triangles'
    // world-space corners in `corners`. Sized once; never reallocated per frame.
    std::vector<const Node*> nearby;
    std::vector<int> firstCorner;
    std::vector<Vec4> corners;
    // Per gathered shape, a sphere holding all its triangles (w is the squared radius):
    // a line that misses it cannot cross any of them.
    std::vector<Vec4> bounds;
};
