#pragma once

#include "matrix/Vec4.h"

// Conventions for all of the demo's math: single precision; column-major storage (row r,
// column c at index 4c + r, translation in 12..14); column vectors multiplied on the right,
// so A * B applies B first; right-handed rotations in radians (about X turns +Y towards +Z,
// about Y turns +Z towards +X, about Z turns +X towards +Y); cameras look down -Z.
// Matrices go to GL as they are. A default-constructed Mat4 is all zeros.
struct Mat4 {
    float m[16] = {};

    float& operator[](int i) { return m[i]; }
    float operator[](int i) const { return m[i]; }

    // The matrix whose columns are x, y, z and w, in that order.
    static Mat4 columns(const Vec4& x, const Vec4& y, const Vec4& z, const Vec4& w);
    static Mat4 identity();
    static Mat4 rotationX(float a);
    static Mat4 rotationY(float a);
    static Mat4 rotationZ(float a);
    static Mat4 translation(float x, float y, float z);
    static Mat4 scale(float x, float y, float z);
    static Mat4 scale(float s);
    // Horizontal field of view `fov`; a negative argument takes its default
    // (aspect 1.333333, fov pi/2, near 0.1, far 50).
    static Mat4 perspective(float aspect = -1, float fov = -1, float near = -1, float far = -1);

    static Mat4 multiply(const Mat4& a, const Mat4& b);
    Mat4 operator*(const Mat4& b) const { return multiply(*this, b); }
    Mat4& operator*=(const Mat4& b);   // this = this * b (b applied first)
    Mat4& premultiply(const Mat4& b);  // this = b * this (b applied last)

    // this = Rz(az) * Ry(ay) * Rx(ax) * this; an angle below 1e-6 is skipped entirely.
    Mat4& rotate(float ax, float ay, float az);
    Mat4& translate(float x, float y, float z);  // this = T(x, y, z) * this
    Mat4& translate(const Vec4& v) { return translate(v.x, v.y, v.z); }

    // False for |det| < 1e-6, leaving `out` untouched.
    bool invert(Mat4& out) const;
    // The inverse, or all zeros with an ERROR line when singular.
    Mat4 inverse() const;
    // Angles (ax, ay, az, 0) of a rotation built as Rz * Ry * Rx, clamped as the
    // decomposition allows: reproduces ax <= 0, ay >= 0, az <= 0.
    Vec4 eulerAngles() const;
    // The angles (ax, ay, az, 0) with which rotate() turns the identity into this rotation,
    // over the whole range: ay in [-pi/2, pi/2], ax and az in [-pi, pi] (ax 0 where the two
    // coincide, at ay = +-pi/2).
    Vec4 rotateAngles() const;

    Vec4 transform(const Vec4& v) const;
    // Named apart from transform so that m.transform(v) on a non-const v still returns.
    void transformInPlace(Vec4& v) const { v = transform(v); }
};
