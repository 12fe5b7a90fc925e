#pragma once

#include <algorithm>
#include <cmath>

// A linear colour (or any 3-vector) with the few operations the painters need.
struct Rgb {
    float r = 0, g = 0, b = 0;

    Rgb() = default;
    constexpr Rgb(float r, float g, float b) : r(r), g(g), b(b) {}
    explicit constexpr Rgb(float v) : r(v), g(v), b(v) {}

    Rgb operator+(const Rgb& o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(const Rgb& o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(const Rgb& o) const { return {r * o.r, g * o.g, b * o.b}; }
    Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
    Rgb& operator+=(const Rgb& o) { r += o.r; g += o.g; b += o.b; return *this; }

    float dot(const Rgb& o) const { return r * o.r + g * o.g + b * o.b; }
    float length() const { return std::sqrt(dot(*this)); }
    Rgb normalised() const { return *this * (1.0f / length()); }
};

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

inline float smoothstep(float edge0, float edge1, float x) {
    const float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

inline float mix(float a, float b, float t) { return a + (b - a) * t; }
inline Rgb mix(const Rgb& a, const Rgb& b, float t) { return a + (b - a) * t; }

// 0xRRGGBB to a colour.
constexpr Rgb hex(unsigned v) {
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f};
}
