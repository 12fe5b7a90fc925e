/*
 * Builds an indexed triangle mesh and either writes it as an OBJ file or estimates how many points
 * would line its edges. Vertices are merged when their scaled positions print the same at five
 * decimals. vertex looks up a position's text key in index and appends to positions only the first
 * time that key is seen. triangle, quad and crossedQuad all go through vertex, so triangles holds
 * three indices per face. writeObj prints the same key text for each vertex line.
 */
#include "MeshBuilder.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

// Rounding makes near-equal points one vertex: at scale 1, 0.123456 and 0.123459 both give
// "0.12346".
std::string MeshBuilder::key(const Vec3& p) const {
    char text[96];
    std::snprintf(text, sizeof text, "%.5f %.5f %.5f", p.x * fileScale, p.y * fileScale,
                  p.z * fileScale);
    return text;
}

int MeshBuilder::vertex(const Vec3& p) {
    const auto [it, added] = index.emplace(key(p), static_cast<int>(positions.size()));
    if (added) positions.push_back(p);
    return it->second;
}

void MeshBuilder::triangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    const int ia = vertex(a), ib = vertex(b), ic = vertex(c);
    // Merging can give two corners one index; such a face has no area and is skipped.
    if (ia == ib || ib == ic || ic == ia) return;
    triangles.insert(triangles.end(), {ia, ib, ic});
}

void MeshBuilder::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    triangle(a, b, c);
    triangle(a, c, d);
}

void MeshBuilder::crossedQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    const Vec3 centre = (a + b + c + d) * 0.25f;
    triangle(centre, a, b);
    triangle(centre, b, c);
    triangle(centre, c, d);
    triangle(centre, d, a);
}

bool MeshBuilder::writeObj(const std::string& path, const std::string& comment) const {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::fprintf(f, "# %s\n# %zu vertices, %zu triangles\n", comment.c_str(), vertexCount(),
                 triangleCount());
    for (const Vec3& p : positions) std::fprintf(f, "v %s\n", key(p).c_str());
    // OBJ face indices count from 1, hence the +1.
    for (size_t t = 0; t < triangles.size(); t += 3)
        std::fprintf(f, "f %d %d %d\n", triangles[t] + 1, triangles[t + 1] + 1,
                     triangles[t + 2] + 1);
    // fclose's result also catches errors from flushing buffered writes.
    return std::fclose(f) == 0;
}

long MeshBuilder::edgePoints(float spacing) const {
    std::set<std::pair<int, int>> edges;
    long points = 0;
    for (size_t t = 0; t < triangles.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            const int a = triangles[t + e], b = triangles[t + (e + 1) % 3];
            // Ordering the pair makes (a,b) and (b,a) one key, so an edge shared by two faces
            // counts once.
            if (!edges.insert({std::min(a, b), std::max(a, b)}).second) continue;
            // Truncation means an edge of length 2.5 at spacing 1 adds 2 points.
            points += static_cast<long>((positions[b] - positions[a]).length() / spacing);
        }
    return points;
}
