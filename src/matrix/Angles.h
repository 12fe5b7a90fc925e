#pragma once

// Pi and its common fractions, in radians. Double-precision code uses the plain names.
// Float angles use the F variants, each the double rounded once to float (halfPiF is
// 1.5707964f): mixing a double constant into float arithmetic would widen the whole
// expression and shift the result.
constexpr double pi = 3.14159265358979323846;
constexpr double halfPi = pi / 2;
constexpr double thirdPi = pi / 3;
constexpr double quarterPi = pi / 4;
constexpr double threeHalfPi = 3 * pi / 2;
constexpr double twoPi = 2 * pi;

constexpr float piF = static_cast<float>(pi);
constexpr float halfPiF = static_cast<float>(halfPi);
constexpr float thirdPiF = static_cast<float>(thirdPi);
constexpr float quarterPiF = static_cast<float>(quarterPi);
constexpr float threeHalfPiF = static_cast<float>(threeHalfPi);
constexpr float twoPiF = static_cast<float>(twoPi);
