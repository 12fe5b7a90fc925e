// Draws a small scene through every standard material (lit and projector-lit, textured,
// text, additive colour, sky and overlay) and holds it against its reference picture,
// tests/gl/references/showcase.png. With VELKARO_TEST_PICTURES=1 the picture is kept in
// <build>/gl-test-output/showcase.png, to look at after changing a shader.
#include <epoxy/gl.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "gl/GL.h"
#include "gl/GLMaterial.h"
#include "gl/GLProgram.h"
#include "gl/MaterialFactory.h"
#include "gl/MaterialRegistry.h"
#include "gl/ShaderSource.h"
#include "gl/Texture.h"
#include "image/ImageData.h"
#include "image/SkyFaces.h"
#include "object/Light.h"
#include "object/NodeGroup.h"
#include "object/ObjectFactory.h"
#include "renderer/SkyBox.h"
#include "support/ReferenceImage.h"
#include "support/RenderFixture.h"
#include "text/TTF.h"
#include "text/TextBuilder.h"

namespace {

// An RGBA picture of the given size, each pixel coloured by `colour(x, y, rgba)`.
template <typename Colour>
ImageData picture(int width, int height, Colour colour) {
    ImageData image;
    image.width = width;
    image.height = height;
    image.channels = 4;
    image.pixels.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) colour(x, y, &image.pixels[4 * (y * width + x)]);
    return image;
}

// A face of gradient sky: blue at the top, pale at the horizon, with a tint per face.
ImageData skyFace(int size, int face) {
    return picture(size, size, [&](int, int y, unsigned char* p) {
        const float t = static_cast<float>(y) / size;
        p[0] = static_cast<unsigned char>(60 + 120 * t + 20 * (face % 3));
        p[1] = static_cast<unsigned char>(90 + 110 * t);
        p[2] = static_cast<unsigned char>(200 + 40 * t);
        p[3] = 255;
    });
}

class Showcase : public GLTest {};

TEST_F(Showcase, StandardMaterialsTogether) {
    const int width = 640, height = 360;
    Renderer renderer(width, height, 0);
    MaterialRegistry& materials = renderer.materials();
    const int fb = renderer.createFramebuffer(width, height);

    Node root;

    // A lit, spinning-looking cube.
    Object cube = createCube();
    cube.computeFaceNormals();
    cube.setAllColours(Vec4(0.9f, 0.5f, 0.2f, 1));
    cube.materialId = materials.add(createGeneralMaterial(materials));
    Node cubeNode = nodeWith(&cube);
    cubeNode.position = Vec4(-1.2f, 0.1f, -3.5f);
    cubeNode.rotation = Vec4(0.5f, 0.7f, 0, 0);
    root.children.push_back(&cubeNode);

    Light light;
    Node lightNode;
    lightNode.position = Vec4(-3, 3, 1);
    lightNode.light = &light;
    root.children.push_back(&lightNode);

    // A floor lit by the same light and painted by a projector casting a checkerboard, as
    // the screen cubes are (the general program takes one light).
    Object floor = createPlane(8, 8);
    floor.setAllColours(Vec4(0.8f, 0.8f, 0.85f, 1));
    floor.materialId = materials.add(
        createMaterial(materials, "glsl/General.vertex.glsl", "glsl/Projector.fragment.glsl"));
    Node floorNode = nodeWith(&floor);
    floorNode.position = Vec4(0, -1, -4);
    root.children.push_back(&floorNode);

    const int checks = 64;
    const ImageData board = picture(checks, checks, [](int x, int y, unsigned char* p) {
        const bool on = (x / 8 + y / 8) % 2 == 0;
        p[0] = on ? 255 : 40;
        p[1] = on ? 255 : 40;
        p[2] = on ? 120 : 40;
        p[3] = 255;
    });
    Light projector;
    projector.colour = Vec4(0, 0, 0, 1);
    projector.ambient = 0;
    const TextureHandle checkerboard = uploadTexture(board);
    projector.projTexture = checkerboard.get();
    Node projectorNode;
    projectorNode.position = Vec4(1.5f, 2.5f, -2.5f);
    projectorNode.rotation = Vec4(-1.2f, 0, 0, 0);
    projectorNode.light = &projector;
    root.children.push_back(&projectorNode);

    // A textured card (unlit).
    const std::string imagePath = std::string(GL_TEST_OUTPUT_DIR) + "/showcase-card.png";
    std::filesystem::create_directories(GL_TEST_OUTPUT_DIR);
    const ImageData card = picture(64, 64, [](int x, int y, unsigned char* p) {
        p[0] = static_cast<uint8_t>(x * 4);
        p[1] = static_cast<uint8_t>(y * 4);
        p[2] = 160;
        p[3] = 255;
    });
    ASSERT_TRUE(writePng(imagePath, 64, 64, 4, card.data()));
    Object cardQuad = makeQuad(0.6f, 0, Vec4(1, 1, 1, 1));
    cardQuad.materialId = materials.add(createFlatTextureMaterial(materials, imagePath.c_str()));
    Node cardNode = nodeWith(&cardQuad);
    cardNode.position = Vec4(1.4f, 0.3f, -3);
    cardNode.rotation = Vec4(0, -0.4f, 0, 0);
    root.children.push_back(&cardNode);

    // Text in the additive pass.
    TTF font(testFontPath, 64);
    GLProgram* textProgram = loadProgram(materials, "glsl/FlatTexture.vertex.glsl",
                                         "glsl/MonochromeTexture.fragment.glsl");
    TextBuilder text{&materials, &font, textProgram, textProgram->addTexture(), 64};
    NodeGroup words = text.buildText("Velkaro 3D", 0.35f);
    words.node.position = Vec4(-0.9f, 1.1f, -3);
    root.children.push_back(&words.node);

    // A colour triangle, additive with fading alpha.
    Object ray = createTriangle(1, 1);
    ray.colours[3] = 0.1f;
    ray.colours[7] = 0.1f;
    ray.opaque = false;
    ray.materialId = materials.add(createColourMaterial(materials));
    Node rayNode = nodeWith(&ray);
    rayNode.position = Vec4(0.3f, -0.3f, -2.5f);
    root.children.push_back(&rayNode);

    SkyFaces faces;
    ImageData* inOrder[6] = {&faces.left, &faces.front, &faces.right,
                             &faces.back, &faces.top,   &faces.bottom};
    for (int i = 0; i < 6; ++i) *inOrder[i] = skyFace(64, i);
    SkyBox sky = createSkyBox(materials, faces);

    SceneView view;
    view.root = &root;
    view.sky = &sky;
    Object overlay = createOverlay(materials, 0.15f);
    view.overlay = &overlay;

    renderer.bindFramebuffer(fb);
    renderer.render(renderer.computeRenderParams(view));
    Image image = readBack(width, height);
    keepPicture(image, "showcase.png");
    EXPECT_TRUE(ReferenceImage::matches(image, GL_TEST_DIR "/references/showcase.png"));
}

}  // namespace
