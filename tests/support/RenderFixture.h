#pragma once

#include "matrix/Vec4.h"
#include "object/Node.h"
#include "object/Object.h"
#include "renderer/Renderer.h"
#include "scene/SceneView.h"
#include "support/GLTestContext.h"

// Renders small node trees into a size x size off-screen target of a fresh Renderer,
// seen from the origin looking down -Z with the default projection.
class RenderFixture : public GLTest {
public:
    static constexpr int size = 32;

protected:

    void SetUp() override;

    // Clears to `clear`, renders `view` (root, sky, overlay as set) and reads the target.
    Image renderFrame(const SceneView& view, Vec4 clear = Vec4(0, 0, 0, 1));
    Image renderTree(Node* root, Vec4 clear = Vec4(0, 0, 0, 1));

    Renderer* renderer = nullptr;
    int target = 0;
    uint32_t targetTexture = 0;
};

// A square in the plane z, centred on (cx, cy), `half` wide each way, facing +z
// (or -z when `facingAway`), with positions, normals (+z), texture coordinates
// (0,0 at the top left, where an image's first row lands) and every colour `colour`.
Object* makeQuad(float half, float z, Vec4 colour, bool facingAway = false, float cx = 0,
                 float cy = 0);

// A node carrying `object` (and nothing else).
Node* nodeWith(Object* object);
