// Writes data/ggbsimple.obj: a suspension bridge in the manner of the great red strait
// bridges, modelled for being seen as its edges. Two tapering towers with portal struts,
// main cables hanging in catenaries from tower saddles to anchorages, pairs of hanger
// ropes, and a stiffening-truss deck whose top lies where the demo lays its road strip.
//
// Modelled in the demo's world units and written BridgeModel::fileScale times larger, with
// the deck where the demo lays its road strip (scene/bridge/BridgeModel.h). Long members are
// cut into 0.15-unit pieces where possible: that is a whole number of points at both point
// spacings the demo uses, so the dotted lines stay even.

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "DataDir.h"
#include "MeshBuilder.h"
#include "Shaping.h"
#include "scene/bridge/BridgeModel.h"

namespace {

using BridgeModel::centreX;
using BridgeModel::deckTop;
constexpr float trussDepth = 0.09f;
constexpr float trussHalfWidth = 0.16f;
constexpr float deckHalfLength = BridgeModel::deckLength / 2;
constexpr float panel = 0.15f;
constexpr int panels = 150;  // 2 * deckHalfLength / panel

constexpr float towerZ = 6.75f;
constexpr float saddleY = 2.85f;
constexpr float cableHalfSpacing = 0.19f;
constexpr float cableMidY = deckTop + 0.08f;
constexpr float anchorZ = 10.8f;
constexpr float anchorY = 1.25f;
constexpr float cableRadius = 0.014f;

constexpr float pierTop = 0.12f;
constexpr float legHalfSpacing = 0.2f;

Vec3 at(float x, float y, float z) { return {centreX + x, y, z}; }

// A catenary y = yv + a (cosh((z - zv) / a) - 1).
struct Catenary {
    float a, zv, yv;
    float y(float z) const { return yv + a * (std::cosh((z - zv) / a) - 1); }
};

template <typename F>
float bisect(float lo, float hi, F f) {
    const bool rising = f(hi) > f(lo);
    for (int i = 0; i < 200; ++i) {
        const float mid = 0.5f * (lo + hi);
        ((f(mid) > 0) == rising ? hi : lo) = mid;
    }
    return 0.5f * (lo + hi);
}

// The main span's curve sags from the saddles to just above the deck; the side spans
// hang with the same horizontal tension (the same parameter a) from saddle to anchorage.
Catenary mainSpan() {
    const float sag = saddleY - cableMidY;
    const float a =
        bisect(0.5f, 200.0f, [&](float a) { return a * (std::cosh(towerZ / a) - 1) - sag; });
    return {a, 0.0f, cableMidY};
}

Catenary sideSpan(float a) {
    // Find the vertex zv so that the curve passes through both ends, then yv.
    const auto drop = [&](float zv) {
        return a * (std::cosh((towerZ - zv) / a) - std::cosh((anchorZ - zv) / a)) -
               (saddleY - anchorY);
    };
    const float zv = bisect(towerZ - 50.0f, anchorZ + 50.0f, drop);
    const float yv = saddleY - a * (std::cosh((towerZ - zv) / a) - 1);
    return {a, zv, yv};
}

// The cable's height over the deck at z (both halves are mirror images).
float cableY(float z) {
    static const Catenary main = mainSpan();
    static const Catenary side = sideSpan(main.a);
    const float az = std::fabs(z);
    return az <= towerZ ? main.y(az) : side.y(az);
}

// A main cable as a twisted six-strand rope following the catenary from anchorage to
// anchorage, cut into pieces of about 0.15 along its length.
void cable(MeshBuilder& mesh, float side) {
    std::vector<float> zs{-anchorZ};
    while (zs.back() < anchorZ) {
        // Step so that the piece along the curve is about 0.15 long.
        const float z = zs.back();
        const float slope = (cableY(z + 0.01f) - cableY(z - 0.01f)) / 0.02f;
        zs.push_back(std::fmin(anchorZ, z + 0.1505f / std::sqrt(1 + slope * slope)));
    }
    const auto ring = [&](size_t i, int strand) {
        const float angle = strand * 1.0471976f + i * 0.35f;
        return at(side * cableHalfSpacing + cableRadius * std::cos(angle),
                  cableY(zs[i]) + cableRadius * std::sin(angle), zs[i]);
    };
    for (size_t i = 0; i + 1 < zs.size(); ++i)
        for (int s = 0; s < 6; ++s)
            mesh.quad(ring(i, s), ring(i + 1, s), ring(i + 1, (s + 1) % 6), ring(i, (s + 1) % 6));
}

// Hangers: at every panel point where the cable is above the deck, two ropes from the
// cable meeting at the truss's top chord.
void hangers(MeshBuilder& mesh, float side) {
    for (int i = 1; i < panels; ++i) {
        const float z = -deckHalfLength + i * panel;
        if (std::fabs(z) > anchorZ - 0.1f || std::fabs(std::fabs(z) - towerZ) < 0.2f) continue;
        const float top = cableY(z) - cableRadius;
        if (top < deckTop + 0.03f) continue;
        mesh.triangle(at(side * trussHalfWidth, deckTop, z),
                      at(side * cableHalfSpacing, top, z - 0.012f),
                      at(side * cableHalfSpacing, top, z + 0.012f));
    }
}

// The stiffening truss: two Warren trusses with verticals, a chevron-braced road deck on
// top, an X-braced bottom plane and X-braced sway frames at every fourth panel point.
void deck(MeshBuilder& mesh) {
    const float bottom = deckTop - trussDepth;
    const auto z = [](int i) { return -deckHalfLength + i * panel; };
    for (int i = 0; i < panels; ++i) {
        const float z0 = z(i), z1 = z(i + 1);
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * trussHalfWidth;
            const Vec3 t0 = at(x, deckTop, z0), t1 = at(x, deckTop, z1);
            const Vec3 b0 = at(x, bottom, z0), b1 = at(x, bottom, z1);
            if (i % 2 == 0) {
                mesh.triangle(t0, b0, b1);
                mesh.triangle(t0, b1, t1);
            } else {
                mesh.triangle(b0, b1, t1);
                mesh.triangle(b0, t1, t0);
            }
            // Road deck in two lanes a side, each strip braced diagonally, alternating
            // along the road and mirrored about the centre line, so the bracing runs in
            // chevrons.
            for (int lane = 0; lane < 2; ++lane) {
                const float outer = side * trussHalfWidth * (1 - lane * 0.5f);
                const float inner = side * trussHalfWidth * (0.5f - lane * 0.5f);
                const Vec3 o0 = at(outer, deckTop, z0), o1 = at(outer, deckTop, z1);
                const Vec3 n0 = at(inner, deckTop, z0), n1 = at(inner, deckTop, z1);
                if ((i + lane) % 2 == 0) {
                    mesh.triangle(o0, o1, n0);
                    mesh.triangle(n0, o1, n1);
                } else {
                    mesh.triangle(o0, o1, n1);
                    mesh.triangle(o0, n1, n0);
                }
            }
            // Railing above the chord, its posts braced diagonally.
            const float rail = deckTop + 0.045f;
            const float rx = side * (trussHalfWidth - 0.02f);
            mesh.quad(at(rx, deckTop, z0), at(rx, deckTop, z1), at(rx, rail, z1), at(rx, rail, z0));
            // A lamp post every fourth panel, its head leaning over the road.
            if (i % 4 == 2) {
                const Vec3 head = at(side * (trussHalfWidth - 0.06f), deckTop + 0.16f, z0);
                mesh.triangle(head, at(rx, deckTop, z0 - 0.012f), at(rx, deckTop, z0 + 0.012f));
            }
        }
        mesh.crossedQuad(at(-trussHalfWidth, bottom, z0), at(trussHalfWidth, bottom, z0),
                         at(trussHalfWidth, bottom, z1), at(-trussHalfWidth, bottom, z1));
        if (i % 4 == 0)
            mesh.crossedQuad(at(-trussHalfWidth, bottom, z0), at(trussHalfWidth, bottom, z0),
                             at(trussHalfWidth, deckTop, z0), at(-trussHalfWidth, deckTop, z0));
    }
}

// A box section between two cross-sections (each four corners, counter-clockwise seen
// from above), each side face split into `columns` strips braced with crossed diagonals.
void braceBox(MeshBuilder& mesh, const Vec3 (&lower)[4], const Vec3 (&upper)[4], int columns = 1) {
    for (int k = 0; k < 4; ++k) {
        const Vec3 &a = lower[k], &b = lower[(k + 1) % 4], &c = upper[(k + 1) % 4], &d = upper[k];
        for (int i = 0; i < columns; ++i) {
            const float f0 = static_cast<float>(i) / columns,
                        f1 = static_cast<float>(i + 1) / columns;
            mesh.crossedQuad(mix(a, b, f0), mix(a, b, f1), mix(d, c, f1), mix(d, c, f0));
        }
    }
}

// A box given by its centre and half extents, faces split once (one diagonal each).
void box(MeshBuilder& mesh, const Vec3& c, const Vec3& h, bool crossed = false) {
    const auto p = [&](float sx, float sy, float sz) {
        return Vec3(c.x + sx * h.x, c.y + sy * h.y, c.z + sz * h.z);
    };
    const Vec3 v[8] = {p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1),
                       p(-1, 1, -1),  p(1, 1, -1),  p(1, 1, 1),  p(-1, 1, 1)};
    const int faces[6][4] = {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1},
                             {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};
    for (const auto& f : faces) {
        if (crossed)
            mesh.crossedQuad(v[f[0]], v[f[1]], v[f[2]], v[f[3]]);
        else
            mesh.quad(v[f[0]], v[f[1]], v[f[2]], v[f[3]]);
    }
}

// A tower: two tapering legs in stepped tiers, portal struts above the deck, an X-braced
// panel below it, standing on a pier with rounded ends.
void tower(MeshBuilder& mesh, float zc) {
    const float tiers[] = {pierTop, 0.55f, 0.93f, 1.35f, 1.75f, 2.15f, 2.55f, 2.95f};
    const int tierCount = sizeof tiers / sizeof tiers[0];
    // Half extents of a leg at height y: wider and deeper at the foot, with a small
    // setback at every tier.
    const auto section = [&](float y, int tier) {
        const float f = (y - pierTop) / (2.95f - pierTop);
        return Vec3(0.05f - 0.012f * f - 0.002f * tier, 0.0f, 0.09f - 0.035f * f - 0.003f * tier);
    };
    for (float side : {-1.0f, 1.0f}) {
        const float lx = side * legHalfSpacing;
        // Each tier in three braced panels, every face fluted into two columns.
        const auto ring = [&](float y, int tier, Vec3(&corners)[4]) {
            const Vec3 h = section(y, tier);
            corners[0] = at(lx - h.x, y, zc - h.z);
            corners[1] = at(lx + h.x, y, zc - h.z);
            corners[2] = at(lx + h.x, y, zc + h.z);
            corners[3] = at(lx - h.x, y, zc + h.z);
        };
        for (int t = 0; t + 1 < tierCount; ++t)
            for (int p = 0; p < 3; ++p) {
                Vec3 lower[4], upper[4];
                ring(mix(tiers[t], tiers[t + 1], p / 3.0f), t, lower);
                ring(mix(tiers[t], tiers[t + 1], (p + 1) / 3.0f), t, upper);
                braceBox(mesh, lower, upper, 2);
            }
        // Cap with the cable saddle.
        box(mesh, at(lx, 2.98f, zc), Vec3(0.035f, 0.03f, 0.06f));
    }
    // Portal struts between the legs above the deck, the top one deepest.
    const float struts[][2] = {{1.5f, 0.05f}, {1.95f, 0.05f}, {2.38f, 0.05f}, {2.84f, 0.08f}};
    for (const auto& s : struts)
        box(mesh, at(0, s[0], zc), Vec3(legHalfSpacing - 0.04f, s[1] * 0.5f, 0.045f), true);
    // Below the deck: a strut under the truss and an X-braced panel down to the pier.
    box(mesh, at(0, deckTop - trussDepth - 0.04f, zc), Vec3(legHalfSpacing - 0.045f, 0.03f, 0.05f));
    for (float face : {-1.0f, 1.0f}) {
        const float z = zc + face * 0.05f;
        const float x = legHalfSpacing - 0.05f;
        mesh.crossedQuad(at(-x, 0.3f, z), at(x, 0.3f, z), at(x, 0.86f, z), at(-x, 0.86f, z));
    }
    // The pier: an elongated octagon from the water to the legs' feet.
    const float px = 0.36f, pz = 0.2f, cut = 0.1f;
    const Vec3 outline[8] = {at(-px + cut, 0, zc - pz), at(px - cut, 0, zc - pz),
                             at(px, 0, zc - pz + cut),  at(px, 0, zc + pz - cut),
                             at(px - cut, 0, zc + pz),  at(-px + cut, 0, zc + pz),
                             at(-px, 0, zc + pz - cut), at(-px, 0, zc - pz + cut)};
    const Vec3 lift(0, pierTop, 0);
    for (int k = 0; k < 8; ++k) {
        const Vec3 a = outline[k], b = outline[(k + 1) % 8];
        mesh.quad(a, b, b + lift, a + lift);
        mesh.triangle(at(0, pierTop, zc), a + lift, b + lift);
    }
}

// An anchorage: a battered concrete block under the deck end with a housing where each
// cable enters.
void anchorage(MeshBuilder& mesh, float sign) {
    const float zc = sign * 10.95f;
    const Vec3 lower[4] = {at(-0.42f, 0, zc - 0.6f), at(0.42f, 0, zc - 0.6f),
                           at(0.42f, 0, zc + 0.6f), at(-0.42f, 0, zc + 0.6f)};
    const float top = deckTop - trussDepth - 0.02f;
    const Vec3 upper[4] = {at(-0.34f, top, zc - 0.45f), at(0.34f, top, zc - 0.45f),
                           at(0.34f, top, zc + 0.45f), at(-0.34f, top, zc + 0.45f)};
    braceBox(mesh, lower, upper);
    mesh.crossedQuad(upper[3], upper[2], upper[1], upper[0]);
    for (float side : {-1.0f, 1.0f})
        box(mesh, at(side * cableHalfSpacing, (top + anchorY) * 0.5f, sign * (anchorZ + 0.12f)),
            Vec3(0.05f, (anchorY - top) * 0.5f + 0.03f, 0.14f), true);
}

}  // namespace

int main(int argc, char** argv) {
    const char* dataDir = dataDirArgument(argc, argv);
    if (!dataDir) return 2;
    MeshBuilder mesh(BridgeModel::fileScale);
    // The demo never draws the edge between the second and third vertices of the file,
    // so the first triangle is one whose second edge is too short to carry points.
    hangers(mesh, -1.0f);
    hangers(mesh, 1.0f);
    cable(mesh, -1.0f);
    cable(mesh, 1.0f);
    deck(mesh);
    tower(mesh, -towerZ);
    tower(mesh, towerZ);
    anchorage(mesh, -1.0f);
    anchorage(mesh, 1.0f);

    std::printf("bridge: %zu vertices, %zu triangles, about %ld points at %g and %ld at %g\n",
                mesh.vertexCount(), mesh.triangleCount(),
                mesh.edgePoints(BridgeModel::pointSpacing), BridgeModel::pointSpacing,
                mesh.edgePoints(BridgeModel::lowQualitySpacing), BridgeModel::lowQualitySpacing);
    const std::string path = std::string(dataDir) + "/ggbsimple.obj";
    if (!mesh.writeObj(path,
                       "Suspension bridge, generated by tools/bridge; units are 4x the demo's")) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
