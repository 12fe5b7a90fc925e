#pragma once

#include <cmath>

// Four floats: a point (w = 1), a direction (w = 0) or a colour (r, g, b, a).
// Most operations work on x, y and z and say what they do with w.
struct Vec4 {
    float x, y, z, w;

    Vec4() : x(0), y(0), z(0), w(1) {}
    Vec4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    Vec4(float x, float y, float z) : x(x), y(y), z(z), w(1) {}
    explicit Vec4(float s) : x(s), y(s), z(s), w(1) {}

    static Vec4 colourFromBytes(unsigned char r, unsigned char g, unsigned char b) {
        return Vec4(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
    }

    Vec4 direction() const { return Vec4(x, y, z, 0); }

    // Addition keeps the left operand's w; subtraction works on all four components.
    Vec4& operator+=(const Vec4& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec4 operator+(const Vec4& o) const {
        Vec4 r = *this;
        return r += o;
    }
    Vec4& operator-=(const Vec4& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    Vec4 operator-(const Vec4& o) const {
        Vec4 r = *this;
        return r -= o;
    }
    Vec4 operator-() const { return Vec4(-x, -y, -z, -w); }
    Vec4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vec4 operator*(float s) const {
        Vec4 r = *this;
        return r *= s;
    }

    float dot(const Vec4& o) const { return x * o.x + y * o.y + z * o.z; }
    Vec4 cross(const Vec4& o) const {
        return Vec4(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x, 0);
    }
    float length() const { return std::sqrt(x * x + y * y + z * z); }

    // Divides x, y, z by the length and returns it. A zero vector yields non-finite values.
    float normalise() {
        const float l = length();
        x /= l;
        y /= l;
        z /= l;
        return l;
    }
};

// Linear interpolation of x, y and z from `a` at t = 0 to `b` at t = 1; w stays a's.
inline Vec4 lerp(const Vec4& a, const Vec4& b, float t) { return a + (b - a) * t; }
