// Draws a small scene through every standard material (lit and projector-lit, textured,
// text, additive colour, sky and overlay) and holds it against its reference picture,
// tests/gl/references/showcase.png. With VELKARO_TEST_PICTURES=1 the picture is kept in
// <build>/gl-test-output/showcase.png, to look at after changing a shader.
#include <epoxy/gl.h>

#include <cmath>
#include <filesystem>

#include "gl/GL.h"
#include "gl/GLMaterial.h"
#include "gl/GLProgram.h"
#include "gl/MaterialFactory.h"
#include "gl/Texture.h"
#include "object/Light.h"
#include "object/ObjectFactory.h"
#include "renderer/SkyBox.h"
#include "support/ReferenceImage.h"
#include "support/RenderFixture.h"
#include "text/TTF.h"
#include "text/TextBuilder.h"

namespace {

// A face of gradient sky: blue at the top, pale at the horizon, with a tint per face.
unsigned char* skyFace(int size, int face) {
    unsigned char* pixels = new unsigned char[size * size * 4];
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            unsigned char* p = pixels + 4 * (y * size + x);
            const float t = static_cast<float>(y) / size;
            p[0] = static_cast<unsigned char>(60 + 120 * t + 20 * (face % 3));
            p[1] = static_cast<unsigned char>(90 + 110 * t);
            p[2] = static_cast<unsigned char>(200 + 40 * t);
            p[3] = 255;
        }
    }
    return pixels;
}

class Showcase : public GLTest {};

TEST_F(Showcase, StandardMaterialsTogether) {
    const int width = 640, height = 360;
    Renderer renderer(width, height, 0);
    const int fb =
        renderer.createFramebuffer(width, height, colourAndDepthAttachment(width, height));

    Node* root = new Node();

    // A lit, spinning-looking cube.
    Object* cube = createCube();
    cube->computeFaceNormals();
    cube->setAllColours(Vec4(0.9f, 0.5f, 0.2f, 1));
    cube->materialId = registerMaterial(createGeneralMaterial());
    Node* cubeNode = nodeWith(cube);
    cubeNode->position = Vec4(-1.2f, 0.1f, -3.5f);
    cubeNode->rotation = Vec4(0.5f, 0.7f, 0, 0);
    root->children.push_back(cubeNode);

    Node* lightNode = new Node();
    lightNode->position = Vec4(-3, 3, 1);
    lightNode->light = new Light();
    root->children.push_back(lightNode);

    // A floor lit by the same light and painted by a projector casting a checkerboard, as
    // the screen cubes are (the general program takes one light).
    Object* floor = createPlane(8, 8);
    floor->setAllColours(Vec4(0.8f, 0.8f, 0.85f, 1));
    floor->materialId = registerMaterial(
        createMaterial("glsl/General.vertex.glsl", "glsl/Projector.fragment.glsl"));
    Node* floorNode = nodeWith(floor);
    floorNode->position = Vec4(0, -1, -4);
    root->children.push_back(floorNode);

    const int checks = 64;
    unsigned char* board = new unsigned char[checks * checks * 4];
    for (int i = 0; i < checks * checks; ++i) {
        const bool on = ((i % checks) / 8 + (i / checks) / 8) % 2 == 0;
        board[4 * i] = on ? 255 : 40;
        board[4 * i + 1] = on ? 255 : 40;
        board[4 * i + 2] = on ? 120 : 40;
        board[4 * i + 3] = 255;
    }
    Node* projectorNode = new Node();
    projectorNode->position = Vec4(1.5f, 2.5f, -2.5f);
    projectorNode->rotation = Vec4(-1.2f, 0, 0, 0);
    projectorNode->light = new Light();
    projectorNode->light->colour = Vec4(0, 0, 0, 1);
    projectorNode->light->ambient = 0;
    projectorNode->light->projTexture = createTexture("checks", board, checks, checks)->textureId;
    root->children.push_back(projectorNode);

    // A textured card (unlit).
    const std::string imagePath = std::string(GL_TEST_OUTPUT_DIR) + "/showcase-card.png";
    std::filesystem::create_directories(GL_TEST_OUTPUT_DIR);
    std::vector<uint8_t> card(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &card[4 * (y * 64 + x)];
            p[0] = static_cast<uint8_t>(x * 4);
            p[1] = static_cast<uint8_t>(y * 4);
            p[2] = 160;
            p[3] = 255;
        }
    ASSERT_TRUE(writePng(imagePath, 64, 64, 4, card.data()));
    Object* cardQuad = makeQuad(0.6f, 0, Vec4(1, 1, 1, 1));
    cardQuad->materialId = registerMaterial(createFlatTextureMaterial(imagePath.c_str()));
    Node* cardNode = nodeWith(cardQuad);
    cardNode->position = Vec4(1.4f, 0.3f, -3);
    cardNode->rotation = Vec4(0, -0.4f, 0, 0);
    root->children.push_back(cardNode);

    // Text in the additive pass.
    TTF font(testFontPath, 64);
    GLProgram* textProgram =
        new GLProgram(readShaderSource("glsl/FlatTexture.vertex.glsl"),
                      readShaderSource("glsl/MonochromeTexture.fragment.glsl"));
    TextBuilder text{&font, textProgram, textProgram->addTexture(), 64};
    ASSERT_TRUE(textProgram->init());
    Node* words = text.buildText("Velkaro 3D", 0.35f);
    words->position = Vec4(-0.9f, 1.1f, -3);
    root->children.push_back(words);

    // A colour triangle, additive with fading alpha.
    Object* ray = createTriangle(1, 1);
    ray->colours[3] = 0.1f;
    ray->colours[7] = 0.1f;
    ray->opaque = false;
    ray->materialId = registerMaterial(createColourMaterial());
    Node* rayNode = nodeWith(ray);
    rayNode->position = Vec4(0.3f, -0.3f, -2.5f);
    root->children.push_back(rayNode);

    SkyBox sky;
    sky.width = sky.height = 64;
    unsigned char** faces[6] = {&sky.left, &sky.front, &sky.right,
                                &sky.back, &sky.top,   &sky.bottom};
    for (int i = 0; i < 6; ++i) *faces[i] = skyFace(64, i);
    sky.init();

    SceneView view;
    view.root = root;
    view.sky = &sky;
    Object* overlay = createOverlay(0.15f);
    view.overlay = overlay;

    renderer.bindFramebuffer(fb);
    renderer.render(renderer.computeRenderParams(view));
    Image image = readBack(width, height);
    keepPicture(image, "showcase.png");
    EXPECT_TRUE(ReferenceImage::matches(image, GL_TEST_DIR "/references/showcase.png"));
}

}  // namespace
