#pragma once

#include <cstdint>

#include "matrix/Vec4.h"

struct NodeGroup;
struct Object;

// Flat meshes the patterns build. Positions lie in the plane z = 0 with w = 1; every
// builder colours its object and gives it `materialId`.
namespace patterns {

// The most faces setSector can fill in a 128-vertex strip.
constexpr int resolution = 64;

// Fills a strip (createStrip) as a filled circular sector of `faces` triangles (each strip
// pair holds an edge point and the centre); the unused pairs repeat the last edge. Angle 0
// is +y.
void setSector(Object& object, float angle, float radius, int faces);

// The 24 triangles of a hexagon outline whose vertex 4k is corner k, 4k + 1 lies inside
// it and 4k + 2 and 4k + 3 make the outer rim; indices are offset by `base`.
void setHexOutlineTriangles(uint16_t* triangles, int base);
// A hexagon outline band of `border` inside the corners at `radius`, in `colour`, with an
// outer rim of `border` in `rimColour`.
Object createHexOutline(float radius, float border, const Vec4& colour, const Vec4& rimColour,
                        int materialId);

// A group of `count` one-triangle children forming a polygon of sectors; each child's
// origin is moved to the far side of the centre (see applyPivotRule).
NodeGroup createHexagonTriangles(float angle, float radius, int count, const Vec4& colour,
                                 int materialId);
// As createHexagonTriangles, with every sector split into four triangles.
NodeGroup createSplitHexagonTriangles(float angle, float radius, int count, const Vec4& colour,
                                      int materialId);

}  // namespace patterns
