#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Vec3.h"

// Collects a triangle mesh for an OBJ file. The demo shows only the mesh's edges (as
// strings of points), so vertices are shared by position: a shared vertex makes a shared
// edge, which the point cloud draws once.
class MeshBuilder {
public:
    // `fileScale` multiplies every position written (the demo scales the file back).
    explicit MeshBuilder(float fileScale) : fileScale(fileScale) {}

    int vertex(const Vec3& p);
    // Degenerate triangles (a repeated corner) are dropped.
    void triangle(const Vec3& a, const Vec3& b, const Vec3& c);
    // Two triangles (a, b, c) and (a, c, d): one diagonal.
    void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
    // Four triangles around the centre: the quad braced by both diagonals.
    void crossedQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);

    bool writeObj(const std::string& path, const std::string& comment) const;

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return triangles.size() / 3; }

    // Points the demo strings along the distinct edges at this spacing (before the file
    // scale), as an estimate for tuning.
    long edgePoints(float spacing) const;

private:
    std::string key(const Vec3& p) const;

    float fileScale;
    std::vector<Vec3> positions;
    std::vector<int> triangles;
    std::map<std::string, int> index;
};
