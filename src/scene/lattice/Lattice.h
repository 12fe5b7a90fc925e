#pragma once

#include "matrix/Mat4.h"
#include "matrix/Vec4.h"

// The slanted lattice of the cube-corner shapes: 21 rows of 14 rest places, every other row
// shifted by half a column, each row stepping down and sideways, the whole tilted and moved.
// The tilt is baked into the rest places (and into the shape's vertices by the scene), so
// the group that holds the shapes keeps an identity transform.
struct Lattice {
    static constexpr int rows = 21;
    static constexpr int columns = 14;
    static constexpr int size = rows * columns;

    Vec4 points[size];       // world rest place of shape n = 14 * row + column
    Mat4 orientation;        // the lattice's tilt, shared by the shapes' vertices
    Mat4 inverse;            // inverse of the lattice's world matrix
    Vec4 waveAxis;           // the lattice's local x axis in world space
    Vec4 localPoints[size];  // the rest places in lattice coordinates (for the wave)

    Lattice();

    static int row(int n) { return n / columns; }
    static int column(int n) { return n % columns; }

    // Offset of shape n from its rest place for a wave that has run `sinceStart` seconds.
    Vec4 waveOffset(int n, double sinceStart, float frequency, float amplitude) const;
};

// The diagonal sweep `timeInStep` seconds into a sweep lasting 0.75 s: the shape at (row,
// column) has been swept once column - row exceeds the returned bound, which falls from 14
// (nothing swept; column - row never exceeds 13) to -21 and below (all swept).
int sweepBound(double timeInStep);
