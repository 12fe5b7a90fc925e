/*
 * Replays a camera path and writes single path lines in the same text form the paths are written
 * in. replay rebuilds the pose from the base every call. cutLine prints the camera's position and
 * rotation angles as a near-instant cut segment, using literal to spell each float.
 */
#include "scene/CameraPath.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The shortest text that reads back as `value`, written as the paths write numbers: a whole
// number plain, any other with the float suffix.
std::string literal(float value) {
    char text[32];
    // Tries 1 to 9 significant digits and keeps the first one that reads back exactly. For
    // example, 0.1f becomes "0.1", and with the suffix "0.1f". 2.0f becomes "2".
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtof(text, nullptr) == value) break;
    }
    const std::string number = text;
    if (number == "-0") return "0";
    // Any number with a '.' or an exponent, such as "1e-05", gets the f suffix. Whole numbers stay
    // plain.
    return number.find_first_of(".e") == std::string::npos ? number : number + "f";
}

}  // namespace

bool CameraPath::replay(double time, const Camera& base, Camera& camera) const {
    camera = base;
    size_t complete = 0;
    for (const CameraSegment& segment : segments) {
        if (time < segment.start) continue;
        // A segment counts as complete only once its progress passes 1. An empty path returns true
        // on its first call.
        double progress = (time - segment.start) / segment.duration;
        if (progress > 1) {
            progress = 1;
            ++complete;
        }
        segment.apply(progress, camera);
    }
    return complete >= segments.size();
}

std::string CameraPath::cutLine(double start, const Camera& camera) {
    const Vec4 p = camera.position;
    const Vec4 a = camera.orientation.rotateAngles();
    char time[32];
    // The start time is printed with three decimals, so for example 12.5 becomes "12.500". The
    // duration of 0.0001 makes the cut finish almost at once.
    std::snprintf(time, sizeof time, "%.3f", start);
    std::string line = std::string("path.add(") + time +
                       ", 0.0001, [](double, Camera& c) { c.position = Vec4(" + literal(p.x) +
                       ", " + literal(p.y) + ", " + literal(p.z) +
                       ", 1); c.orientation = Mat4::identity(); ";
    // A rotate call is written only when at least one angle is nonzero. Otherwise the identity
    // orientation stands.
    if (a.x != 0 || a.y != 0 || a.z != 0)
        line += "c.orientation.rotate(" + literal(a.x) + ", " + literal(a.y) + ", " + literal(a.z) +
                "); ";
    return line + "});";
}
