/*
 * Sets up a Renderer with an off-screen target for each test and renders whole views or bare node
 * trees into it, reading back width x height pixels. makeQuad and nodeWith build the small scenes
 * tests draw. SetUp must run before any render call, since the renderer and target exist only
 * after it.
 */
#include "support/RenderFixture.h"

#include <algorithm>

void RenderFixture::SetUp() {
    GLTest::SetUp();
    renderer = std::make_unique<Renderer>(frameWidth, frameHeight, 0);
    target = renderer->createFramebuffer(width, height);
    targetTexture = renderer->targetTexture(target);
}

Image RenderFixture::render(const SceneView& view) {
    renderer->bindDefaultFramebuffer();
    renderer->bindFramebuffer(target);
    renderer->render(renderer->computeRenderParams(view));
    return readBack(width, height);
}

Image RenderFixture::renderFrame(const SceneView& view, Vec4 clear) {
    SceneView cleared = view;
    cleared.clearColour = clear;
    renderer->bindFramebuffer(target);
    renderer->render(renderer->computeRenderParams(cleared));
    return readBack(width, height);
}

Image RenderFixture::renderTree(Node* root, Vec4 clear) {
    SceneView view;
    view.root = root;
    return renderFrame(view, clear);
}

Object makeQuad(float half, float z, Vec4 colour, bool facingAway, float cx, float cy) {
    Object quad(4, 2);
    const float corners[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    // Normals take four floats per vertex; only z is set below, so x, y and w stay zero.
    quad.normals.resize(16);
    quad.texCoords.resize(8);
    for (int i = 0; i < 4; ++i) {
        quad.setVertex(i, Vec4(cx + corners[i][0], cy + corners[i][1], z, 1));
        quad.normals[4 * i + 2] = facingAway ? -1 : 1;
        quad.texCoords[2 * i] = corners[i][0] > 0 ? 1 : 0;
        // t is 0 where y > 0, so the top edge gets row 0 of an image.
        quad.texCoords[2 * i + 1] = corners[i][1] > 0 ? 0 : 1;
    }
    const uint16_t front[6] = {0, 1, 2, 0, 2, 3};
    const uint16_t back[6] = {0, 2, 1, 0, 3, 2};
    // Reversing the winding (0,2,1 instead of 0,1,2) turns the front face away, matching the -z
    // normals.
    std::copy(facingAway ? back : front, (facingAway ? back : front) + 6, quad.triangles.begin());
    quad.setAllColours(colour);
    return quad;
}

Node nodeWith(Object* object) {
    Node node;
    node.object = object;
    return node;
}
