/*
 * Builds the lattice's rest places in local coordinates and bakes its tilt and offset into world
 * positions. It keeps the inverse so that the wave can be computed from local coordinates.
 */
#include "scene/lattice/Lattice.h"

#include <cmath>

Lattice::Lattice() {
    for (int i = 0; i < rows; ++i) {
        for (int k = 0; k < columns; ++k) {
            // Odd rows shift by half the 2.5 column step. f runs along a diagonal of x and z,
            // while e and h step each row sideways and down.
            const float f = static_cast<float>(k * 2.5 + (i % 2 == 1 ? 1.25 : 0.0));
            const float e = static_cast<float>(i * 0.375);
            const float h = static_cast<float>(i * 1.25);
            Vec4 p(f + e, -h, -f + e, 1);
            p += Vec4(-17.5f, 13.125f, 17.5f, 0);
            points[columns * i + k] = p;
        }
    }
    orientation = Mat4::identity();
    orientation.rotate(0, -0.7539822f, 0);
    orientation.rotate(0.4084071f, 0, 0);
    const Mat4 world = Mat4::translation(1, 1.8f, 0) * orientation;
    for (Vec4& p : points) p = world.transform(p);
    waveAxis = orientation.transform(Vec4(1, 0, 0, 0));
    inverse = world.inverse();
    for (int n = 0; n < size; ++n) localPoints[n] = inverse.transform(points[n]);
}

Vec4 Lattice::waveOffset(int n, double sinceStart, float frequency, float amplitude) const {
    const Vec4& l = localPoints[n];
    // The phase runs along the local diagonal, so shapes with equal x + z + 0.75 y move together.
    // The offset always lies along the lattice's own x axis.
    const double phase = ((l.z + l.x) + l.y * 0.75 + sinceStart) * frequency;
    const float a = static_cast<float>(std::sin(phase) * 0.75 * amplitude);
    return Vec4(a * waveAxis.x, a * waveAxis.y, a * waveAxis.z, 0);
}

// At t = 0 the bound is 14, at 0.375 s it is 0, and at 0.75 s it is -14. The cast truncates toward
// zero.
int sweepBound(double timeInStep) { return static_cast<int>(14 - (timeInStep / 0.75) * 28); }
