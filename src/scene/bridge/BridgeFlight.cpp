#include "scene/bridge/BridgeFlight.h"

#include <cmath>

#include "matrix/Angles.h"
#include "matrix/Easing.h"
#include "scene/Cues.h"

namespace {

// The inline curves, as progress shapers of change 1 over duration 1.
double s(double p) { return easeInOutSine(1, 1, p); }
double i(double p) { return easeInSine(1, 1, p); }
double o(double p) { return easeOutSine(1, 1, p); }
double c3(double p) { return easeOutCubic(1, 1, p); }
double c3io(double p) { return easeInOutCubic(1, 1, p); }
double xo(double p) { return easeOutExpo(1, 1, p); }
double xio(double p) { return easeInOutExpo(1, 1, p); }

void rotate(Camera& c, double ax, double ay, double az) {
    c.orientation.rotate(static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(az));
}

// Position changes are worked out in double precision and stored as floats.
void move(Camera& c, double dx, double dy, double dz) {
    c.position.x = static_cast<float>(c.position.x + dx);
    c.position.y = static_cast<float>(c.position.y + dy);
    c.position.z = static_cast<float>(c.position.z + dz);
}

void moveForward(Camera& c, double distance) {
    const Vec4 f = c.forward();
    move(c, distance * f.x, distance * f.y, distance * f.z);
}

// Turns the position about the world Y axis through the origin.
void orbit(Camera& c, float theta) {
    const float cosT = std::cos(theta), sinT = std::sin(theta);
    const float x = c.position.x, z = c.position.z;
    c.position.x = x * cosT + z * sinT;
    c.position.z = -x * sinT + z * cosT;
}

}  // namespace

CameraPath bridgeFlight() {
    // The path's angles are fractions of pi rounded to float and worked with in double.
    CameraPath path;
    // 1-2: undo the upside-down start while turning a quarter to the right.
    path.add(0, 10, [](double p, Camera& c) { rotate(c, 0, 0, -piF * s(p)); });
    path.add(0, 10, [](double p, Camera& c) { rotate(c, 0, -halfPiF * s(p), 0); });
    path.add(3, 10, [](double p, Camera& c) {
        const float e = static_cast<float>(s(p));
        move(c, -4 * e, e, 0);
    });
    path.add(7, 4, [](double p, Camera& c) { rotate(c, 0, -0.15 * piF * s(p), 0); });
    // 5: the orbit around the bridge.
    path.add(9.5, 8, [](double p, Camera& c) {
        orbit(c, static_cast<float>(-1.206 * piF * s(p)));
        rotate(c, 0, -1.35 * piF * s(p), 0);
    });
    path.add(13.5, 3, [](double p, Camera& c) { move(c, 0, 0, 5 * static_cast<float>(s(p))); });
    // 7: squares the camera up for the roll along the deck.
    path.add(19.4, 0.09, [](double, Camera& c) { c.orientation = Mat4::rotationY(0); });
    path.add(15.5, 1, [](double p, Camera& c) { rotate(c, -0.1 * piF * s(p), 0, 0); });
    path.add(16, 1, [](double p, Camera& c) { rotate(c, 0.1 * piF * s(p), 0, 0); });
    path.add(15.5, 2, [](double p, Camera& c) { move(c, 0, -0.65 * s(p), 0); });
    path.add(15.5, 4, [](double p, Camera& c) { move(c, 0, 0, -4 * i(p)); });
    // 12: two full rolls down the deck.
    path.add(19.5, 15, [](double p, Camera& c) {
        move(c, 0, 0, -12.5 * c3(p));
        rotate(c, 0, 0, 2 * twoPiF * c3(p));
    });
    path.add(24.5, 7, [](double p, Camera& c) { move(c, 0, 1.8 * s(p), 0); });
    path.add(29.5, 2,
             [](double p, Camera& c) { rotate(c, -0.2 * piF * c3io(p), -piF * c3io(p), 0); });
    path.add(31.3, 5, [](double p, Camera& c) { move(c, 0, -1.8 * xo(p), 0); });
    path.add(31.3, 5, [](double p, Camera& c) { move(c, 0, 0, 8 * o(p)); });
    path.add(31.3, 5, [](double p, Camera& c) { rotate(c, -0.24 * piF * o(p), 0, 0); });
    path.add(31.5, 5, [](double p, Camera& c) { move(c, -1.5 * s(p), 0, 0); });
    path.add(33, 4, [](double p, Camera& c) { move(c, 0, 0, 8 * i(p)); });
    path.add(35, 3, [](double p, Camera& c) { rotate(c, 0, 1.24 * piF * s(p), 0); });
    path.add(36, 4, [](double p, Camera& c) {
        orbit(c, static_cast<float>(0.2 * piF * s(p)));
        move(c, 0, s(p), 0);
        rotate(c, -0.1 * piF * s(p), 0, 0);
    });
    // 22: a slight sway while flying through.
    path.add(36.5, 10,
             [](double p, Camera& c) { rotate(c, 0, 0, 0.002 * piF * std::sin(30 * p)); });
    path.add(36.5, 6,
             [](double p, Camera& c) { moveForward(c, 8 * static_cast<float>(p * p * p)); });
    path.add(41.25, 2, [](double p, Camera& c) { rotate(c, 0, piF * xio(p), 0); });
    path.add(41.75, 1,
             [](double p, Camera& c) { moveForward(c, -2 * static_cast<float>(p * p * p)); });
    path.add(42.75, 4, [](double p, Camera& c) { moveForward(c, -4 * static_cast<float>(o(p))); });
    // 27: the cut under the white flash, at its peak.
    path.add(Cues::bridge::flashPeak, 0.0001, [](double, Camera& c) {
        c.position = Vec4(0.1f, 1.9f, -3, 1);
        c.orientation = Mat4::identity();
    });
    path.add(Cues::bridge::flashPeak, 15, [](double p, Camera& c) {
        rotate(c, -0.1 * piF * xo(p), -0.6 * piF * xo(p), 0);
        move(c, -4 * xo(p), xo(p), xo(p));
    });
    path.add(47.5, 12, [](double p, Camera& c) { move(c, 1.5 * s(p), 0, -4.5 * s(p)); });
    return path;
}
