/*
 * Defines a float RGB colour with component-wise arithmetic, a blend between two colours and a
 * converter from packed hex integers.
 */
#pragma once

#include "Shaping.h"

// A linear colour with the few operations the painters need.
struct Rgb {
    float r = 0, g = 0, b = 0;

    Rgb() = default;
    constexpr Rgb(float r, float g, float b) : r(r), g(g), b(b) {}
    // Because this constructor is explicit, a bare float never becomes a grey implicitly.
    explicit constexpr Rgb(float v) : r(v), g(v), b(v) {}

    Rgb operator+(const Rgb& o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(const Rgb& o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(const Rgb& o) const { return {r * o.r, g * o.g, b * o.b}; }
    Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
    Rgb& operator+=(const Rgb& o) {
        r += o.r;
        g += o.g;
        b += o.b;
        return *this;
    }
};

// t = 0 gives a and t = 1 gives b; t is not clamped.
inline Rgb mix(const Rgb& a, const Rgb& b, float t) { return a + (b - a) * t; }

// 0xRRGGBB to a colour.
constexpr Rgb hex(unsigned v) {
    // For example, 0xff8000 gives (1, about 0.502, 0).
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f};
}
