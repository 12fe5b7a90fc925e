#pragma once

#include <memory>

#include "matrix/Vec4.h"
#include "object/Node.h"
#include "object/Object.h"
#include "renderer/Renderer.h"
#include "renderer/SceneView.h"
#include "support/GLTestContext.h"

// A fresh Renderer drawing into an off-screen target (size x size unless a test asks for
// another size): small node trees seen from the origin looking down -Z with the default
// projection, or whole scenes as the frame loop draws them.
class RenderFixture : public GLTest {
public:
    static constexpr int size = 32;

protected:
    // A size x size target; the renderer's frame (target 0) is 64 x 64.
    RenderFixture() : RenderFixture(size, size, 64, 64) {}
    // A target and a frame of the same size, as the demo draws a scene.
    RenderFixture(int width, int height) : RenderFixture(width, height, width, height) {}

    void SetUp() override;

    // Renders a scene's view as the frame loop does (its own clear colour, the frame loop's
    // depth and culling state) into the target, and reads it back.
    Image render(const SceneView& view);
    // Clears to `clear`, renders `view` (root, sky, overlay as set) and reads the target.
    Image renderFrame(const SceneView& view, Vec4 clear = Vec4(0, 0, 0, 1));
    Image renderTree(Node* root, Vec4 clear = Vec4(0, 0, 0, 1));

    const int width, height;
    std::unique_ptr<Renderer> renderer;
    int target = 0;
    uint32_t targetTexture = 0;

private:
    RenderFixture(int width, int height, int frameWidth, int frameHeight)
        : width(width), height(height), frameWidth(frameWidth), frameHeight(frameHeight) {}

    const int frameWidth, frameHeight;
};

// A square in the plane z, centred on (cx, cy), `half` wide each way, facing +z
// (or -z when `facingAway`), with positions, normals (+z), texture coordinates
// (0,0 at the top left, where an image's first row lands) and every colour `colour`.
Object makeQuad(float half, float z, Vec4 colour, bool facingAway = false, float cx = 0,
                float cy = 0);

// A node carrying `object` (and nothing else).
Node nodeWith(Object* object);
