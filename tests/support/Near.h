#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "matrix/Mat4.h"
#include "matrix/Vec4.h"

// Vector and matrix comparisons for tests: every component within `tolerance`, the
// failure naming both values. Use as EXPECT_TRUE(nearXyz(seen, expected, 1e-6f)).

inline ::testing::AssertionResult nearComponents(const float* a, const float* b, int count,
                                                 float tolerance) {
    for (int i = 0; i < count; ++i) {
        if (std::fabs(a[i] - b[i]) <= tolerance) continue;
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << "component " << i << " differs by more than " << tolerance << ": (";
        for (int k = 0; k < count; ++k) failure << (k ? ", " : "") << a[k];
        failure << ") vs (";
        for (int k = 0; k < count; ++k) failure << (k ? ", " : "") << b[k];
        return failure << ")";
    }
    return ::testing::AssertionSuccess();
}

// x, y and z only: for points and directions whatever their w.
inline ::testing::AssertionResult nearXyz(const Vec4& a, const Vec4& b, float tolerance) {
    const float u[3] = {a.x, a.y, a.z}, v[3] = {b.x, b.y, b.z};
    return nearComponents(u, v, 3, tolerance);
}

inline ::testing::AssertionResult nearVec4(const Vec4& a, const Vec4& b, float tolerance) {
    const float u[4] = {a.x, a.y, a.z, a.w}, v[4] = {b.x, b.y, b.z, b.w};
    return nearComponents(u, v, 4, tolerance);
}

inline ::testing::AssertionResult nearMat4(const Mat4& a, const Mat4& b, float tolerance) {
    float u[16], v[16];
    for (int i = 0; i < 16; ++i) {
        u[i] = a[i];
        v[i] = b[i];
    }
    return nearComponents(u, v, 16, tolerance);
}
