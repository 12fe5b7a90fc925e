/*
 * Moves a group node's cube children through the scene's phases, each as a function of time.
 * takeOver puts the cubes in view space and culls them. move spins them and flies some into the
 * front wall, and tumble gives single front-layer cubes quarter turns. saveForAssembly, followed
 * by assemble, slides the first screen-slot count of children into the screen wall. Every phase
 * picks cubes by their index among the children, so the culling fixes which cube does what.
 */
#include "scene/projection/CubeChoreography.h"

#include <algorithm>
#include <cmath>

#include "matrix/Angles.h"
#include "matrix/Mat4.h"
#include "matrix/Random.h"
#include "object/Node.h"
#include "object/Object.h"
#include "renderer/Camera.h"
#include "util/Log.h"

CubeChoreography::CubeChoreography(Node* cubeGroup) : cubeGroup(cubeGroup) {
    progress.flights.reserve(numFrontSlots);
    // Front wall: a 6 x 6 layer at z = -1, each cube with a partner diagonally behind it.
    const float step = 0.2625f, offset = 0.6625f;
    for (int j = 0; j < 6; ++j) {
        for (int i = 0; i < 6; ++i) {
            // Slot 2k is in the front layer and 2k+1 is its partner, 0.125 across and up and
            // 0.2625 further back. The columns run from -0.6625 to 0.65.
            const int e = 2 * (6 * j + i);
            frontSlots[e] = Vec4(step * i - offset, step * j - offset, -1, 1);
            frontSlots[e + 1] =
                Vec4(step * i + 0.125f - offset, step * j + 0.125f - offset, -1.2625f, 1);
        }
    }
    // Screen wall: 13 rows of 22 cubes, edge to edge, at z = -2.
    int n = 0;
    // y runs from -1.625 to 1.375 and x from -2.75 to 2.5 in steps of 0.25, which gives 13 × 22 =
    // 286 slots.
    for (float y = -1.625f; y < 1.625f; y += 0.25f)
        for (float x = -2.75f; x < 2.75f && n < numScreenSlots; x += 0.25f)
            screenSlots[n++] = Vec4(x, y, -2, 1);
}

void CubeChoreography::addCubes(const Object& cloud, Object* cube) {
    // There is one node per 36 vertices, rounded up. The group points into this vector, so it must
    // not be resized afterwards.
    cubes.resize((cloud.numVertices + 35) / 36);
    for (int k = 0; k < cloud.numVertices; k += 36) {
        const float* offset = &cloud.meshSpaceTransformOffsets[4 * k];
        Node& node = cubes[k / 36];
        node.object = cube;
        node.position = Vec4(-offset[0], -offset[1], -offset[2], 1);
        cubeGroup->children.push_back(&node);
    }
}

void CubeChoreography::takeOver(const Vec4& fieldPosition, const Mat4& meshSpaceTransform,
                                const Camera& camera, float aspect) {
    const Vec4& c = camera.position;
    const Mat4 toView = camera.orientation.inverse();
    const Vec4 e = toView.eulerAngles();
    const Vec4 spin = meshSpaceTransform.eulerAngles();
    for (Node* cube : cubeGroup->children) {
        const Vec4& p = cube->position;
        // Takes the cube's world position (field position plus its offset), makes it relative to
        // the camera and turns it by the inverse of the camera's orientation.
        cube->position =
            toView.transform(Vec4(fieldPosition.x + p.x - c.x, fieldPosition.y + p.y - c.y,
                                  fieldPosition.z + p.z - c.z, p.w));
        // The angles are added component by component: the view's Euler angles plus the field's
        // spin.
        cube->rotation = Vec4(e.x + spin.x, e.y + spin.y, e.z + spin.z, 0);
    }

    const Mat4 projection = Mat4::perspective(aspect);
    auto outside = [&projection](const Node* cube) {
        const Vec4 clip = projection.transform(cube->position);
        // A cube is dropped when its centre projects outside -1..1 in x or y, or has a negative
        // clip z. remove_if keeps the remaining cubes in their order.
        return std::fabs(clip.x / clip.w) > 1 || std::fabs(clip.y / clip.w) > 1 || clip.z < 0;
    };
    auto& shown = cubeGroup->children;
    shown.erase(std::remove_if(shown.begin(), shown.end(), outside), shown.end());

    const int n = numCubes();
    // maxCubes is 2 · (286 − 72) + 1 = 429. With n = 429 the last flight takes child 214 + 71 =
    // 285, the last screen cube; with n = 430 it would take child 286.
    if (n < numScreenSlots)
        LOG_WARN("Only %d cubes left in view of the cloud; the walls need %d and use what there is",
                 n, numScreenSlots);
    else if (n > maxCubes)
        LOG_WARN(
            "%d cubes left in view of the cloud, outside %d..%d: some front-wall cubes "
            "are not screen cubes and stay standing in front of the screen",
            n, numScreenSlots, maxCubes);
}

int CubeChoreography::numCubes() const { return static_cast<int>(cubeGroup->children.size()); }

int CubeChoreography::numAssembled() const { return std::min(numCubes(), numScreenSlots); }

void CubeChoreography::move(double t) {
    Progress& p = progress;
    // The first call only records the time, so no cube spins on that call.
    const double dt = p.previousSpinTime < 0 ? 0 : t - p.previousSpinTime;
    p.previousSpinTime = t;

    // Cube i spins at i/n + 0.01, 0.0075 - i/n and i/n + 0.005 rad/s about x, y and z.
    const int n = numCubes();
    for (int i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / n * static_cast<float>(dt);
        Vec4& r = cubeGroup->children[i]->rotation;
        r.x += static_cast<float>(k + 0.01 * dt);
        r.y += static_cast<float>(0.0075 * dt - k);
        r.z += static_cast<float>(k + 0.005 * dt);
    }

    // At most one cube a frame and 20 a second leaves, from the middle of the group on.
    if (t > p.nextFlightTime) {
        p.nextFlightTime = t + 0.05;
        // Flight k takes child n/2 + k to front slot k, so with n = 300 the flights use children
        // 150 to 221. nextFlightTime starts at 0, so the first flight leaves on the first frame
        // after t = 0.
        const int cubeIndex = static_cast<int>(p.flights.size()) + n / 2;
        if (p.flights.size() < numFrontSlots && cubeIndex < n) {
            const Node* cube = cubeGroup->children[cubeIndex];
            p.flights.push_back(CubeFlight{t, cubeIndex, cube->position,
                                           frontSlots[p.nextFrontSlot], cube->rotation});
            ++p.nextFrontSlot;
        }
    }

    for (const CubeFlight& f : p.flights) {
        Node* cube = cubeGroup->children[f.cubeIndex];
        const double d = t - f.startTime;
        if (d < 2) {
            // This is an ease-out cubic over 1 s: at d = 0.5, q = -0.5 and e = 0.875. From 1 s to
            // 2 s the cube is held at its slot, and after 2 s its position is no longer written.
            const double q = std::min(d, 1.0) - 1;
            const float e = static_cast<float>(q * q * q + 1);
            cube->position = lerp(f.fromPosition, f.toPosition, e);
            cube->rotation = f.fromAngles * (1 - e);
        } else {
            // Landed: upright and still, overriding the spin.
            cube->rotation = Vec4(0, 0, 0, 0);
        }
    }
}

void CubeChoreography::tumble(double t, Random& random) {
    Progress& p = progress;
    if (!p.tumbleBaseTaken) {
        p.tumbleBaseTaken = true;
        p.tumbleBase = static_cast<float>(t);
    }

    // Tumble k is due 0.9·k s after the first call, but only once the previous tumble has ended. A
    // due tumble whose flight has not been sent yet is used up without moving any cube.
    if (p.tumbleCube < 0 && t > p.tumbleBase + 0.9f * p.tumbleCount) {
        ++p.tumbleCount;
        // The cursor always moves on, so no cube tumbles twice in a row. The generator is
        // shared with the other scenes: both draws happen even when a tumble is skipped.
        const float u = random.unit();
        p.tumbleCursor = (p.tumbleCursor + static_cast<int>(22 * u) + 1) % 24;
        const int turn = random.integer() % 4;
        // Even flights 12 .. 58: front-layer cubes in rows 1 to 4 of the wall.
        const size_t flight = 2 * p.tumbleCursor + 12;
        if (flight < p.flights.size()) {
            p.tumbleCube = p.flights[flight].cubeIndex;
            p.tumbleStart = t;
            p.tumbleFrom = p.tumbleTo = cubeGroup->children[p.tumbleCube]->rotation;
            Vec4& to = p.tumbleTo;
            switch (turn) {
                case 0: to.x = static_cast<float>(to.x - static_cast<double>(halfPiF)); break;
                case 1: to.x = static_cast<float>(to.x + static_cast<double>(halfPiF)); break;
                case 2: to.y = static_cast<float>(to.y - static_cast<double>(halfPiF)); break;
                default: to.y = static_cast<float>(to.y + static_cast<double>(halfPiF)); break;
            }
        }
    }

    if (p.tumbleCube >= 0) {
        // e runs from 0 to 1 in a quarter of a second: at 0.125 s, q = -0.5 and e = 0.875.
        const double q = 4 * (t - p.tumbleStart) - 1;
        const double e = q * q * q + 1;
        cubeGroup->children[p.tumbleCube]->rotation =
            lerp(p.tumbleFrom, p.tumbleTo, static_cast<float>(e));
        // A quarter turn looks like none, so the flights' reset to zero is invisible.
        if (e >= 1) p.tumbleCube = -1;
    }
}

void CubeChoreography::saveForAssembly() {
    for (int i = 0; i < numAssembled(); ++i) {
        Node* cube = cubeGroup->children[i];
        Vec4& r = cube->rotation;
        // Truncated remainders keep each angle's sign, so no cube turns the long way back.
        auto wrap = [](float a) {
            // For example, -7 becomes about -0.72 and 7 about 0.72, so the slide back to zero
            // turns a cube by less than a full turn.
            return static_cast<float>(std::fmod(static_cast<double>(a), 6.2831855));
        };
        r = Vec4(wrap(r.x), wrap(r.y), wrap(r.z), r.w);
        progress.savedPositions[i] = cube->position;
        progress.savedAngles[i] = r;
    }
}

void CubeChoreography::assemble(float m) {
    for (int i = 0; i < numAssembled(); ++i) {
        Node* cube = cubeGroup->children[i];
        // Child i goes to screen slot i; at m = 0.5 it is halfway there, with its angles halved.
        cube->position = lerp(progress.savedPositions[i], screenSlots[i], m);
        cube->rotation = progress.savedAngles[i] * (1 - m);
    }
}

CubeChoreography::State CubeChoreography::state() const {
    State state{progress, {}, {}};
    for (const Node* cube : cubeGroup->children)
        state.shown.push_back(static_cast<int>(cube - cubes.data()));
    for (const Node& cube : cubes) state.poses.push_back(NodePose::of(cube));
    return state;
}

void CubeChoreography::restore(const State& state) {
    progress = state.progress;
    cubeGroup->children.clear();
    for (int i : state.shown) cubeGroup->children.push_back(&cubes[i]);
    // cubes must have the same size as when the state was taken, because poses is indexed by it.
    for (size_t i = 0; i < cubes.size(); ++i) state.poses[i].applyTo(cubes[i]);
}
