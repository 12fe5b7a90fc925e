#pragma once

#include <cstdint>

struct Object;
struct Vec4;

// Shape builders. Each returns a new Object with materialId -1 and opaque true.

// The two counter-clockwise triangles of a quad whose four corners run counter-clockwise.
inline constexpr uint16_t quadTriangles[6] = {0, 1, 2, 0, 2, 3};

// The rectangle [left, right] x [bottom, top] in z = 0 as a 4-vertex quad: corners
// counter-clockwise from (left, bottom), triangles quadTriangles, every colour `colour`.
Object createQuad(float left, float bottom, float right, float top, const Vec4& colour);
// A unit cube centred on the origin: 36 unshared vertices, 12 triangles, positions and
// texture coordinates; callers add normals and colours.
Object createCube();
// A width x depth rectangle in y = 0 facing +y, with white colours, texture coordinates
// and normals.
Object createPlane(float width, float depth);
// An upward triangle of the given size in z = 0, white, vertices shared.
Object createTriangle(float width, float height);
// Three L-shaped faces on the planes x, y, z = size/2 meeting at (h, h, h), each a cube
// face extended by `flap` away from that corner. Every triangle's last vertex belongs to
// its face alone, so a flat-interpolated value comes from the face it belongs to.
Object createCubeCorner(float size, float flap);
// The 128-vertex strip layout (the triangles of setStripTriangles), every position at the
// origin until setArcStrip or another filler shapes it, every colour `colour`.
Object createStrip(const Vec4& colour);

// Fills the 128-vertex strip layout as an arc in z = 0: angle 0 points along +y, positive
// angles turn towards +x; even vertices on the outer edge at `radius`, odd ones `width`
// closer to the centre.
void setArcStrip(Object& object, float angle, float radius, float width);
// Writes the strip triangles (2k, 2k+1, 2k+3), (2k, 2k+3, 2k+2) for k = 0..62.
void setStripTriangles(Object& object);
// Fills a createQuad object's positions as the rectangle [left, right] x [-height/2, height/2].
void setBar(Object& object, float left, float right, float height);

// Moeller-Trumbore on the line through `origin` along `direction`: true when it crosses
// triangle ABC, whichever side of the origin the triangle lies on. Lines in the
// triangle's plane never hit.
bool rayHitsTriangle(const Vec4& origin, const Vec4& direction, const Vec4& a, const Vec4& b,
                     const Vec4& c);
