#pragma once

#include <cmath>

#include "matrix/Angles.h"

// Easing curves: a value moving from 0 to the change c over the duration d, at time t.
// Nothing clamps t / d; callers clamp where a value must stop at its end.
// As a progress shaper, curve(1, 1, p) turns a linear 0..1 progress into an eased one.

inline double easeLinear(double c, double d, double t) { return (c / d) * t; }

inline double easeInSine(double c, double d, double t) {
    return (std::sin(t / d * halfPi + threeHalfPi) + 1) * c;
}

inline double easeOutSine(double c, double d, double t) { return std::sin(t / d * halfPi) * c; }

inline double easeInOutSine(double c, double d, double t) {
    return (std::sin(t / d * pi + threeHalfPi) + 1) * 0.5 * c;
}

inline double easeInCubic(double c, double d, double t) {
    const double p = t / d;
    return p * p * p * c;
}

inline double easeOutCubic(double c, double d, double t) {
    const double q = t / d - 1;
    return (q * q * q + 1) * c;
}

inline double easeInOutCubic(double c, double d, double t) {
    const double p = t / d;
    if (p < 0.5) return p * 4 * p * p * c;
    const double q = p * 2 - 2;
    return (q * 0.5 * q * q + 1) * c;
}

// The exponential curves do not reach their end points exactly: easeInExpo(1, 1, 0) is 2^-10.
inline double easeInExpo(double c, double d, double t) {
    return std::pow(2.0, (t / d - 1) * 10) * c;
}

inline double easeOutExpo(double c, double d, double t) {
    return (1 - std::pow(2.0, t / d * -10)) * c;
}

inline double easeInOutExpo(double c, double d, double t) {
    const double p = t / d;
    if (p < 0.5) return std::pow(2.0, p * 20 - 10) * 0.5 * c;
    return (1 - std::pow(2.0, 10 - p * 20) * 0.5) * c;
}
