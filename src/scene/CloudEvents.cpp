#include "scene/CloudEvents.h"

namespace {

struct Window {
    double from, to;
    bool contains(double t) const { return t >= from && t <= to; }
};

bool inAny(const Window* windows, int count, double t) {
    for (int i = 0; i < count; ++i)
        if (windows[i].contains(t)) return true;
    return false;
}

}  // namespace

bool CloudEvents::shiverOn(double t) {
    static const Window windows[] = {{1.425, 1.902}, {3.347, 3.715}};
    return inAny(windows, 2, t);
}

bool CloudEvents::flashOn(double t) {
    static const Window windows[] = {{2.864, 3.788}, {6.698, 7.0}};
    if (inAny(windows, 2, t)) return true;
    // One flash on every beat of the flight; the start accumulates as the beats do.
    for (double s = 7.676; s < 22; s += 1.9)
        if (t >= s && t <= s + 1.153) return true;
    return false;
}

int CloudEvents::patternAt(double t) {
    // The first pattern begins just after the first shiver ends, sharing no frame with it.
    if (t > 1.902 && t <= 2.419) return 1;
    static const Window cube[] = {{3.831, 4.72}, {5.76, 6.469}, {15.3, 15.8}};
    if (inAny(cube, 3, t)) return 3;
    if (Window{11.5, 12.0}.contains(t)) return 2;
    if (Window{17.277, 17.777}.contains(t)) return 5;
    if (Window{19.2, 19.7}.contains(t)) return 4;
    return 0;
}
