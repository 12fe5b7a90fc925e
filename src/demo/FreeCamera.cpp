#include "demo/FreeCamera.h"

#include "util/InputState.h"

bool FreeCamera::fly(InputState& input, double seconds) {
    const float faster = input.shift ? shiftFaster : 1;
    const float step = static_cast<float>(unitsPerSecond * faster * seconds);
    const float ahead = (input.up ? step : 0) - (input.down ? step : 0);
    const float aside = (input.right ? step : 0) - (input.left ? step : 0);
    const float turn = radiansPerPixel * faster;
    // Pointer right turns the view right (about +Y, -Z towards +X is a negative angle);
    // pointer down, window rows growing downwards, turns it down.
    const float yaw = static_cast<float>(-input.dragX) * turn;
    const float pitch = static_cast<float>(-input.dragY) * turn;
    input.dragX = input.dragY = 0;
    if (ahead == 0 && aside == 0 && yaw == 0 && pitch == 0) return false;

    const Vec4 right = camera.orientation.transform(Vec4(1, 0, 0, 0));
    camera.position += camera.forward() * ahead + right * aside;
    camera.orientation = Mat4::rotationY(yaw) * camera.orientation * Mat4::rotationX(pitch);
    return true;
}
