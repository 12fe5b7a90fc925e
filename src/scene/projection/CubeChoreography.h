#pragma once

#include <vector>

#include "matrix/Vec4.h"
#include "object/NodePose.h"
#include "scene/projection/CubeFlight.h"

class Random;
struct Camera;
struct Mat4;
struct Node;
struct Object;

// The motions of the ProjectionScene's cubes, as functions of the scene time: taking them
// over from the first cloud field, the spin, the flights into a two-layer front wall, the
// quarter-turn tumbles of single wall cubes and the slide into the flat screen wall.
// Pure CPU work on the children of one group node; the cube nodes are its own.
class CubeChoreography {
public:
    static constexpr int numFrontSlots = 72;
    static constexpr int numScreenSlots = 286;  // 22 x 13
    // The flights take cubes n/2 .. n/2 + 71: with more cubes than this in view, some
    // front-wall cubes are not screen cubes and stay standing in front of the screen.
    static constexpr int maxCubes = 2 * (numScreenSlots - numFrontSlots) + 1;

    explicit CubeChoreography(Node* cubeGroup);
    CubeChoreography(const CubeChoreography&) = delete;
    CubeChoreography& operator=(const CubeChoreography&) = delete;

    // Appends one node carrying `cube` at the centre of every 36-vertex cube of `cloud`,
    // in the cloud field's own frame. Called once.
    void addCubes(const Object& cloud, Object* cube);

    // Places the cubes, seen from a camera at the origin looking down -z, where `camera`
    // saw them in the field placed at `fieldPosition` and turned by `meshSpaceTransform`;
    // then drops the cubes outside the view of a default perspective for `aspect`. Warns
    // when the number left does not suit the walls.
    void takeOver(const Vec4& fieldPosition, const Mat4& meshSpaceTransform, const Camera& camera,
                  float aspect);

    // The spin, the start of the next flight and the flights themselves.
    void move(double t);
    // Starts a tumble when one is due and turns the tumbling cube, drawing from `random`.
    void tumble(double t, Random& random);
    // Remembers where the screen-wall cubes start from, with their angles brought into
    // one turn.
    void saveForAssembly();
    // Slides the screen-wall cubes a fraction m (0 .. 1) of the way into the screen.
    void assemble(float m);

    // How far the flights, the tumbles and the assembly have got.
    struct Progress {
        std::vector<CubeFlight> flights;  // in the order sent; at most 72
        int nextFrontSlot = 0;
        double nextFlightTime = 0;
        double previousSpinTime = -1;

        int tumbleCube = -1;  // index in the group of the cube now tumbling; -1 for none
        double tumbleStart = 0;
        Vec4 tumbleFrom, tumbleTo;
        int tumbleCursor = 0;  // last chosen tumble position, 0 .. 23
        bool tumbleBaseTaken = false;
        float tumbleBase = 0;
        int tumbleCount = 0;

        Vec4 savedPositions[numScreenSlots];
        Vec4 savedAngles[numScreenSlots];
    };

    // The progress, the cubes still in view (indices into `cubes`, in the group's order) and
    // every cube's pose.
    struct State {
        Progress progress;
        std::vector<int> shown;
        std::vector<NodePose> poses;
    };
    State state() const;
    void restore(const State& state);

    Node* cubeGroup;
    std::vector<Node> cubes;  // sized once by addCubes; the group's children point here
    Vec4 frontSlots[numFrontSlots];
    Vec4 screenSlots[numScreenSlots];
    Progress progress;

private:
    int numCubes() const;
    // Number of screen-wall cubes: 286, or fewer when culling left fewer.
    int numAssembled() const;
};
