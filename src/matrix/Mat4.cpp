/*
 * Builds and combines the demo's 4x4 matrices in the column-major layout the header sets out. The
 * factory functions fill whole columns through columns() or set single entries. multiply() is the
 * one product every composing call goes through. rotate() and translate() grow a matrix by
 * premultiplying, so each new step applies after the steps already in it. invert() and the two
 * angle readers work back from a finished matrix, and significant() gives the 1e-6 cutoff that
 * rotate(), invert() and rotateAngles() share.
 */
#include "matrix/Mat4.h"

#include <cmath>

#include "matrix/Angles.h"
#include "util/Log.h"

namespace {

// A value counts only when |value| * 10^6 truncates to a non-zero integer. Compared as a
// float: truncating a large value (or NaN) to an integer would be undefined.
bool significant(float value) { return std::fabs(value * 1000000.0f) >= 1.0f; }

}  // namespace

Mat4 Mat4::columns(const Vec4& x, const Vec4& y, const Vec4& z, const Vec4& w) {
    Mat4 r;
    // Pointers let one loop copy each argument into four consecutive entries: column c goes to 4c
    // .. 4c + 3.
    const Vec4* column[4] = {&x, &y, &z, &w};
    for (int c = 0; c < 4; ++c) {
        r[4 * c] = column[c]->x;
        r[4 * c + 1] = column[c]->y;
        r[4 * c + 2] = column[c]->z;
        r[4 * c + 3] = column[c]->w;
    }
    return r;
}

Mat4 Mat4::identity() {
    Mat4 r;
    // Indices 0, 5, 10 and 15 are the diagonal, 4c + c; every other entry stays zero from the
    // default constructor.
    r[0] = r[5] = r[10] = r[15] = 1;
    return r;
}

Mat4 Mat4::rotationX(float a) {
    const float c = std::cos(a), s = std::sin(a);
    // Columns are the images of the axes: +Y goes to (0, c, s), so a = pi/2 turns +Y onto +Z.
    return columns(Vec4(1, 0, 0, 0), Vec4(0, c, s, 0), Vec4(0, -s, c, 0), Vec4(0, 0, 0, 1));
}

Mat4 Mat4::rotationY(float a) {
    const float c = std::cos(a), s = std::sin(a);
    // With a = pi/2 the third column (s, 0, c) is (1, 0, 0): +Z is turned onto +X.
    return columns(Vec4(c, 0, -s, 0), Vec4(0, 1, 0, 0), Vec4(s, 0, c, 0), Vec4(0, 0, 0, 1));
}

Mat4 Mat4::rotationZ(float a) {
    const float c = std::cos(a), s = std::sin(a);
    // With a = pi/2 the first column (c, s, 0) is (0, 1, 0): +X is turned onto +Y.
    return columns(Vec4(c, s, 0, 0), Vec4(-s, c, 0, 0), Vec4(0, 0, 1, 0), Vec4(0, 0, 0, 1));
}

Mat4 Mat4::translation(float x, float y, float z) {
    Mat4 r = identity();
    // Entries 12..14 are the fourth column, so the offset moves only vectors with w = 1;
    // directions (w = 0) are unchanged.
    r[12] = x;
    r[13] = y;
    r[14] = z;
    return r;
}

Mat4 Mat4::scale(float x, float y, float z) {
    return columns(Vec4(x, 0, 0, 0), Vec4(0, y, 0, 0), Vec4(0, 0, z, 0), Vec4(0, 0, 0, 1));
}

Mat4 Mat4::scale(float s) { return scale(s, s, s); }

Mat4 Mat4::perspective(float aspect, float fov, float near, float far) {
    // Only negative arguments are replaced, which is what the header's -1 defaults rely on.
    if (aspect < 0) aspect = 1.333333f;
    if (fov < 0) fov = halfPiF;
    if (near < 0) near = 0.1f;
    if (far < 0) far = 50.0f;
    // t is the tangent of half the horizontal field: x is scaled by 1 / t and y by aspect / t.
    // With the defaults (fov pi/2, so t = 1, aspect 1.333333) r[0] = 1 and r[5] = 1.333333.
    const float t = std::tan(fov / 2);
    Mat4 r;
    r[0] = 1 / t;
    r[5] = (1 / t) / (1 / aspect);
    // After the divide by w, z = -near maps to -1 and z = -far maps to 1. With near 0.1 and far
    // 50, r[10] = -50.1 / 49.9 and r[14] = -10 / 49.9.
    r[10] = -(near + far) / (far - near);
    // The -1 in row 3, column 2 makes the output w equal -z, giving the perspective divide for a
    // camera looking down -Z; r[15] stays 0.
    r[11] = -1;
    r[14] = -(2 * far * near) / (far - near);
    return r;
}

Mat4 Mat4::multiply(const Mat4& a, const Mat4& b) {
    Mat4 r;
    // Entry (row, c) is row `row` of a, read at stride 4, dotted with column c of b, read
    // contiguously. r is separate from both inputs, so *this may be passed as either one, as
    // operator*= and premultiply do.
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r[4 * c + row] = a[row] * b[4 * c] + a[4 + row] * b[4 * c + 1] +
                             a[8 + row] * b[4 * c + 2] + a[12 + row] * b[4 * c + 3];
    return r;
}

Mat4& Mat4::operator*=(const Mat4& b) { return *this = multiply(*this, b); }

Mat4& Mat4::premultiply(const Mat4& b) { return *this = multiply(b, *this); }

Mat4& Mat4::rotate(float ax, float ay, float az) {
    // Premultiplying X, then Y, then Z leaves Rz outermost, so X turns first when the matrix is
    // applied. An angle of 5e-7 leaves the matrix untouched, not even rounded through a product.
    if (significant(ax)) premultiply(rotationX(ax));
    if (significant(ay)) premultiply(rotationY(ay));
    if (significant(az)) premultiply(rotationZ(az));
    return *this;
}

Mat4& Mat4::translate(float x, float y, float z) { return premultiply(translation(x, y, z)); }

bool Mat4::invert(Mat4& out) const {
    // Each inv entry is a signed 3x3 cofactor, placed transposed so that inv is the adjugate;
    // scaling it by 1 / det gives the inverse.
    Mat4 inv;
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] +
             m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
             m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] +
             m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
              m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
             m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] +
             m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] -
             m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] +
              m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] -
             m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] +
              m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] -
              m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] -
             m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];

    // Expands along the first column: m[0..3] times their cofactors, which were already computed
    // as inv[0], inv[4], inv[8] and inv[12].
    const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // A determinant of 5e-7 counts as singular here, even though such a matrix has an inverse.
    if (!significant(det)) return false;
    const float invDet = 1.0f / det;
    for (int i = 0; i < 16; ++i) out[i] = inv[i] * invDet;
    return true;
}

Mat4 Mat4::inverse() const {
    Mat4 r;
    if (!invert(r)) LOG_ERROR("Mat4::inverse(): WTF");
    return r;
}

Vec4 Mat4::eulerAngles() const {
    // Each extracted angle is limited to [0, 2pi] before the signs are set, so x and z come out in
    // [-2pi, 0] and y in [0, pi/2].
    auto clamp = [](float a) { return a < 0 ? 0.0f : (a > twoPiF ? twoPiF : a); };
    float x, z;
    // For Rz * Ry * Rx, m[2] is -sin ay, so y is ay. The atan2 calls below yield -ax and -az, and
    // the final negation turns them back.
    const float y = -std::asin(m[2]);
    const float c = std::cos(y);
    // Near |cos y| = 0 the divisions lose meaning and x and z turn about one axis, so x is set to
    // 0 and z is read from the second column alone.
    if (std::fabs(c) > 0.005f) {
        x = std::atan2(-m[6] / c, m[10] / c);
        z = std::atan2(-m[1] / c, m[0] / c);
    } else {
        x = 0;
        z = std::atan2(m[4], m[5]);
    }
    return Vec4(-clamp(x), clamp(y), -clamp(z), 0);
}

Vec4 Mat4::rotateAngles() const {
    // Rz(az) * Ry(ay) * Rx(ax) has the column (cos az cos ay, sin az cos ay, -sin ay) first
    // and the row (-sin ay, sin ax cos ay, cos ax cos ay) last.
    const float cosY = std::hypot(m[0], m[1]);
    // cosY is |cos ay|, because the first two entries of the first column are cos az and sin az,
    // each times cos ay. Because atan2's second argument is never negative, ay stays in [-pi/2,
    // pi/2]. For the identity, cosY = 1 and all three angles come out 0.
    const float ay = std::atan2(-m[2], cosY);
    // No division by cos ay is needed: atan2 uses only the ratio, and cos ay >= 0 keeps the signs.
    // The test uses the same 1e-6 cutoff as rotate().
    if (significant(cosY)) return Vec4(std::atan2(m[6], m[10]), ay, std::atan2(m[1], m[0]), 0);
    // Looking straight along Y, Rx and Rz turn about the same axis: Rz takes it all.
    return Vec4(0, ay, std::atan2(-m[4], m[5]), 0);
}

Vec4 Mat4::transform(const Vec4& v) const {
    // All four components go through the matrix, so a point keeps w = 1 under an affine matrix but
    // gets w = -z under perspective().
    return Vec4(m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
                m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
                m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
                m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w);
}
