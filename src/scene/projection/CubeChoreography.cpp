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
    flights.reserve(numFrontSlots);
    // Front wall: a 6 x 6 layer at z = -1, each cube with a partner diagonally behind it.
    const float step = 0.2625f, offset = 0.6625f;
    for (int j = 0; j < 6; ++j) {
        for (int i = 0; i < 6; ++i) {
            const int e = 2 * (6 * j + i);
            frontSlots[e] = Vec4(step * i - offset, step * j - offset, -1, 1);
            frontSlots[e + 1] =
                Vec4(step * i + 0.125f - offset, step * j + 0.125f - offset, -1.2625f, 1);
        }
    }
    // Screen wall: 13 rows of 22 cubes, edge to edge, at z = -2.
    int n = 0;
    for (float y = -1.625f; y < 1.625f; y += 0.25f)
        for (float x = -2.75f; x < 2.75f && n < numScreenSlots; x += 0.25f)
            screenSlots[n++] = Vec4(x, y, -2, 1);
}

void CubeChoreography::addCubes(const Object& cloud, Object* cube) {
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
        cube->position =
            toView.transform(Vec4(fieldPosition.x + p.x - c.x, fieldPosition.y + p.y - c.y,
                                  fieldPosition.z + p.z - c.z, p.w));
        cube->rotation = Vec4(e.x + spin.x, e.y + spin.y, e.z + spin.z, 0);
    }

    const Mat4 projection = Mat4::perspective(aspect);
    auto outside = [&projection](const Node* cube) {
        const Vec4 clip = projection.transform(cube->position);
        return std::fabs(clip.x / clip.w) > 1 || std::fabs(clip.y / clip.w) > 1 || clip.z < 0;
    };
    auto& shown = cubeGroup->children;
    shown.erase(std::remove_if(shown.begin(), shown.end(), outside), shown.end());

    const int n = numCubes();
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
    const double dt = previousSpinTime < 0 ? 0 : t - previousSpinTime;
    previousSpinTime = t;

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
    if (t > nextFlightTime) {
        nextFlightTime = t + 0.05;
        const int cubeIndex = static_cast<int>(flights.size()) + n / 2;
        if (flights.size() < numFrontSlots && cubeIndex < n) {
            const Node* cube = cubeGroup->children[cubeIndex];
            flights.push_back(CubeFlight{t, cubeIndex, cube->position, frontSlots[nextFrontSlot],
                                         cube->rotation});
            ++nextFrontSlot;
        }
    }

    for (const CubeFlight& f : flights) {
        Node* cube = cubeGroup->children[f.cubeIndex];
        const double d = t - f.startTime;
        if (d < 2) {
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

void CubeChoreography::tumble(double t) {
    if (!tumbleBaseTaken) {
        tumbleBaseTaken = true;
        tumbleBase = static_cast<float>(t);
    }

    if (tumbleCube < 0 && t > tumbleBase + 0.9f * tumbleCount) {
        ++tumbleCount;
        // The cursor always moves on, so no cube tumbles twice in a row. The generator is
        // shared with the other scenes: both draws happen even when a tumble is skipped.
        const float u = randomUnit();
        tumbleCursor = (tumbleCursor + static_cast<int>(22 * u) + 1) % 24;
        const int turn = randomInteger() % 4;
        // Even flights 12 .. 58: front-layer cubes in rows 1 to 4 of the wall.
        const size_t flight = 2 * tumbleCursor + 12;
        if (flight < flights.size()) {
            tumbleCube = flights[flight].cubeIndex;
            tumbleStart = t;
            tumbleFrom = tumbleTo = cubeGroup->children[tumbleCube]->rotation;
            switch (turn) {
                case 0:
                    tumbleTo.x = static_cast<float>(tumbleTo.x - static_cast<double>(halfPiF));
                    break;
                case 1:
                    tumbleTo.x = static_cast<float>(tumbleTo.x + static_cast<double>(halfPiF));
                    break;
                case 2:
                    tumbleTo.y = static_cast<float>(tumbleTo.y - static_cast<double>(halfPiF));
                    break;
                default:
                    tumbleTo.y = static_cast<float>(tumbleTo.y + static_cast<double>(halfPiF));
                    break;
            }
        }
    }

    if (tumbleCube >= 0) {
        const double q = 4 * (t - tumbleStart) - 1;
        const double e = q * q * q + 1;
        cubeGroup->children[tumbleCube]->rotation =
            lerp(tumbleFrom, tumbleTo, static_cast<float>(e));
        // A quarter turn looks like none, so the flights' reset to zero is invisible.
        if (e >= 1) tumbleCube = -1;
    }
}

void CubeChoreography::saveForAssembly() {
    for (int i = 0; i < numAssembled(); ++i) {
        Node* cube = cubeGroup->children[i];
        Vec4& r = cube->rotation;
        // Truncated remainders keep each angle's sign, so no cube turns the long way back.
        auto wrap = [](float a) {
            return static_cast<float>(std::fmod(static_cast<double>(a), 6.2831855));
        };
        r = Vec4(wrap(r.x), wrap(r.y), wrap(r.z), r.w);
        savedPositions[i] = cube->position;
        savedAngles[i] = r;
    }
}

void CubeChoreography::assemble(float m) {
    for (int i = 0; i < numAssembled(); ++i) {
        Node* cube = cubeGroup->children[i];
        const Vec4& p = savedPositions[i];
        cube->position = lerp(p, screenSlots[i], m);
        cube->rotation = savedAngles[i] * (1 - m);
    }
}
