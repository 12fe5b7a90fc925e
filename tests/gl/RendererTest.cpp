#include <epoxy/gl.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "gl/GLMaterial.h"
#include "gl/GLProgram.h"
#include "gl/MaterialFactory.h"
#include "gl/MaterialRegistry.h"
#include "gl/Texture.h"
#include "image/ImageData.h"
#include "image/SkyFaces.h"
#include "object/Light.h"
#include "object/ObjectFactory.h"
#include "object/SceneStore.h"
#include "renderer/Framebuffer.h"
#include "renderer/SkyBox.h"
#include "support/CapturedStdout.h"
#include "support/Near.h"
#include "support/RenderFixture.h"

namespace {

class Rendering : public RenderFixture {
protected:
    MaterialRegistry& materials() { return renderer->materials(); }
    int add(GLMaterial material) { return materials().add(std::move(material)); }
    int colourMaterial() {
        if (colourId == 0) colourId = add(createColourMaterial(materials()));
        return colourId;
    }
    Node* quadNode(float half, float z, Vec4 colour, bool opaque = true, bool facingAway = false) {
        Object* quad = store.object(makeQuad(half, z, colour, facingAway));
        quad->materialId = colourMaterial();
        quad->opaque = opaque;
        return store.node(nodeWith(quad));
    }
    // A node carrying a light of the given red, at `position`.
    Node* lightNode(float red, Vec4 position = Vec4(0, 0, 0)) {
        Node* node = store.node();
        node->position = position;
        node->light = store.light();
        node->light->colour = Vec4(red, 0, 0, 1);
        return node;
    }
    // A material drawing with a program made of the two texts (kept for the test).
    GLMaterial materialOf(const std::string& vertex, const std::string& fragment) {
        GLMaterial material;
        material.program = &programs.emplace_back(vertex, fragment);
        return material;
    }
    // A picture of the given RGBA pixels.
    static ImageData picture(int width, int height, std::vector<unsigned char> rgba) {
        ImageData picture;
        picture.width = width;
        picture.height = height;
        picture.channels = 4;
        picture.pixels = std::move(rgba);
        return picture;
    }
    // A material's texture of the given RGBA pixels, uploaded when the registry builds.
    Texture texture(int width, int height, std::vector<unsigned char> rgba) {
        return createTexture("test", picture(width, height, std::move(rgba)));
    }
    // A GL texture of the given RGBA pixels, uploaded now (kept for the test).
    uint32_t glTexture(int width, int height, std::vector<unsigned char> rgba) {
        return textures.emplace_back(uploadTexture(picture(width, height, std::move(rgba)))).get();
    }

    SceneStore store;
    std::deque<GLProgram> programs;
    std::deque<TextureHandle> textures;
    int colourId = 0;
};

constexpr int mid = RenderFixture::size / 2;

TEST_F(Rendering, BackFacesAreCulledOnlyInTheOpaquePass) {
    Node* root = store.node();
    root->children.push_back(quadNode(4, -2, Vec4(1, 0, 0, 1), true, true));
    Image image = renderTree(root);
    EXPECT_TRUE(pixelNear(image, mid, mid, {0, 0, 0, 255}));

    root->children[0]->object->opaque = false;
    image = renderTree(root);
    EXPECT_TRUE(pixelNear(image, mid, mid, {255, 0, 0, 255}));
}

TEST_F(Rendering, AdditivePassAddsColourWeightedByAlpha) {
    struct Case {
        Vec4 colour;
        int expected;
    };
    const Case cases[] = {
        {Vec4(0.5f, 0.5f, 0.5f, 1), 191},     // 0.25 + 0.5
        {Vec4(0.5f, 0.5f, 0.5f, 0.5f), 128},  // 0.25 + 0.5 * 0.5
        {Vec4(1, 1, 1, 1), 255},              // saturates
        {Vec4(1, 1, 1, 0), 64},               // invisible
    };
    for (const Case& c : cases) {
        Node* root = store.node();
        root->children.push_back(quadNode(4, -2, c.colour, false));
        const Image image = renderTree(root, Vec4(0.25f, 0.25f, 0.25f, 1));
        EXPECT_TRUE(pixelNear(image, mid, mid, {c.expected, c.expected, c.expected, 255}))
            << "alpha " << c.colour.w;
    }
}

TEST_F(Rendering, OpaqueObjectsAreDrawnOnceAndTransparentOnesWriteNoDepth) {
    Node* root = store.node();
    // An opaque half-red wall, drawn once (twice would add up to full red).
    root->children.push_back(quadNode(4, -4, Vec4(0.5f, 0, 0, 1)));
    // Two transparent quads in front, the nearer one first: it must not hide the other.
    root->children.push_back(quadNode(4, -2, Vec4(0, 0.5f, 0, 1), false));
    root->children.push_back(quadNode(4, -3, Vec4(0, 0, 0.5f, 1), false));
    // A transparent quad behind the wall is hidden by the wall's depth.
    root->children.push_back(quadNode(4, -5, Vec4(0.4f, 0.4f, 0.4f, 1), false));
    const Image image = renderTree(root);
    EXPECT_TRUE(pixelNear(image, mid, mid, {128, 128, 128, 255}));
    EXPECT_EQ(4, renderer->frameStats().meshUpdates);
}

TEST_F(Rendering, FlatTextureDrawsNothingWhereItsPictureIsClear) {
    // Left half clear, right half opaque green: the left half of the card writes neither
    // colour nor depth, so the red wall behind it, drawn after it, shows there.
    const std::string path = std::string(GL_TEST_OUTPUT_DIR) + "/half-clear.png";
    std::filesystem::create_directories(GL_TEST_OUTPUT_DIR);
    const uint8_t texels[16] = {0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255};
    ASSERT_TRUE(writePng(path, 4, 1, 4, texels));
    Object* card = store.object(makeQuad(4, -2, Vec4(1, 1, 1, 1)));
    card->materialId =
        add(quietly([&] { return createFlatTextureMaterial(materials(), path.c_str()); }));
    Node* root = store.node();
    root->children = {store.node(nodeWith(card)), quadNode(4, -4, Vec4(1, 0, 0, 1))};
    const Image image = renderTree(root);
    EXPECT_TRUE(pixelNear(image, 4, mid, {255, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(image, size - 8, mid, {0, 255, 0, 255}));
}

TEST_F(Rendering, NodesSharingAnObjectUploadItOnce) {
    Object* quad = store.object(makeQuad(0.5f, -2, Vec4(0, 1, 0, 1)));
    quad->materialId = colourMaterial();
    Node* root = store.node();
    Node* left = store.node(nodeWith(quad));
    left->position = Vec4(-1, 0, 0);
    Node* right = store.node(nodeWith(quad));
    right->position = Vec4(1, 0, 0);
    root->children = {left, right};
    const Image image = renderTree(root);
    EXPECT_EQ(1, renderer->frameStats().meshUpdates);
    EXPECT_EQ(1, renderer->frameStats().materialChanges);
    EXPECT_EQ(2, renderer->frameStats().draws);
    // Both copies are drawn, each in its own place: x = -1 and 1 at depth 2 are a quarter
    // of the way in from either edge.
    EXPECT_TRUE(pixelNear(image, size / 4, mid, {0, 255, 0, 255}));
    EXPECT_TRUE(pixelNear(image, 3 * size / 4, mid, {0, 255, 0, 255}));
    EXPECT_TRUE(pixelNear(image, mid, mid, {0, 0, 0, 255}));
}

// An object's arrays go to GL on its first draw; later frames hand over only the arrays
// written since, as their writers mark them, and as far as the counts reach.
TEST_F(Rendering, AnObjectIsUploadedOnceAndThenOnlyWhatChanged) {
    Object* quad = store.object(makeQuad(4, -2, Vec4(0, 1, 0, 1)));
    quad->materialId = colourMaterial();
    Node* root = store.node();
    root->children.push_back(store.node(nodeWith(quad)));
    const size_t vertexBytes = 4 * 4 * sizeof(float);  // four vertices of four floats

    Image image = renderTree(root);
    EXPECT_TRUE(pixelNear(image, mid, mid, {0, 255, 0, 255}));
    // Positions, normals, colours, texture coordinates and triangles.
    EXPECT_EQ(3 * vertexBytes + 8 * sizeof(float) + 6 * sizeof(uint16_t),
              renderer->frameStats().uploadedBytes);

    image = renderTree(root);
    EXPECT_TRUE(pixelNear(image, mid, mid, {0, 255, 0, 255}));
    EXPECT_EQ(0u, renderer->frameStats().uploadedBytes);

    quad->setAllColours(Vec4(1, 0, 0, 1));
    image = renderTree(root);
    EXPECT_TRUE(pixelNear(image, mid, mid, {255, 0, 0, 255}));
    EXPECT_EQ(vertexBytes, renderer->frameStats().uploadedBytes) << "the colours alone";

    // A count lowered and raised again: what is drawn is what the object holds now.
    quad->numTriangles = 1;
    renderTree(root);
    quad->numTriangles = 2;
    quad->setTriangle(1, 0, 2, 3);
    image = renderTree(root);
    EXPECT_TRUE(pixelNear(image, 4, size - 4, {255, 0, 0, 255}));
    EXPECT_EQ(6 * sizeof(uint16_t), renderer->frameStats().uploadedBytes);
}

// A scene's state put back by assignment (the studio's snapshots) replaces every array: the
// next frame draws what was put back, not what GL held.
TEST_F(Rendering, AnObjectAssignedOverIsDrawnAsItIsNow) {
    Object* quad = store.object(makeQuad(4, -2, Vec4(0, 0, 1, 1)));
    quad->materialId = colourMaterial();
    const Object blue = *quad;
    Node* root = store.node();
    root->children.push_back(store.node(nodeWith(quad)));
    renderTree(root);
    quad->setAllColours(Vec4(1, 0, 0, 1));
    EXPECT_TRUE(pixelNear(renderTree(root), mid, mid, {255, 0, 0, 255}));
    *quad = blue;
    EXPECT_TRUE(pixelNear(renderTree(root), mid, mid, {0, 0, 255, 255}));

    // A copy is an object of its own, with a GPU copy of its own.
    Object* copy = store.object(*quad);
    copy->setAllColours(Vec4(1, 1, 0, 1));
    root->children[0]->object = copy;
    EXPECT_TRUE(pixelNear(renderTree(root), mid, mid, {255, 255, 0, 255}));
    root->children[0]->object = quad;
    EXPECT_TRUE(pixelNear(renderTree(root), mid, mid, {0, 0, 255, 255}));
}

TEST_F(Rendering, PointModeDrawsTheVerticesAndIgnoresTheTriangles) {
    GLMaterial points = createColourMaterial(materials());
    points.drawMode = GL_POINTS;
    // A full-screen quad with one extra vertex at the centre of pixel (16, 16).
    const Object quad = makeQuad(4, -2, Vec4(1, 1, 1, 1));
    Object* o = store.object(Object(5, 2));
    for (int i = 0; i < 4; ++i) o->setVertex(i, quad.vertex(i));
    o->triangles = quad.triangles;
    const float pixelCentre = 2.0f * (0.5f / size) * 2;  // NDC half a pixel, at depth 2
    o->setVertex(4, Vec4(pixelCentre, pixelCentre, -2, 1));
    o->setAllColours(Vec4(1, 1, 1, 1));
    o->materialId = add(points);
    Node* root = store.node();
    root->children.push_back(store.node(nodeWith(o)));
    const Image image = renderTree(root);
    EXPECT_TRUE(pixelNear(image, mid, mid, {255, 255, 255, 255}));
    EXPECT_TRUE(pixelNear(image, mid - 4, mid - 4, {0, 0, 0, 255}));
}

TEST_F(Rendering, StateAfterAFrameIsAdditiveWithDepthWritesAndNoCulling) {
    Node* root = store.node();
    renderTree(root);
    GLint source = 0, destination = 0;
    GLboolean depthMask = GL_FALSE;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(GL_SRC_ALPHA, source);
    EXPECT_EQ(GL_ONE, destination);
    EXPECT_TRUE(depthMask);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(0, renderer->frameStats().draws);

    renderer->bindDefaultFramebuffer();
    GLint frontFace = 0, depthFunc = 0, viewport[4];
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(GL_CCW, frontFace);
    EXPECT_EQ(GL_LESS, depthFunc);
    EXPECT_EQ(64, viewport[2]);
    EXPECT_EQ(0, renderer->currentTarget().id);
}

TEST_F(Rendering, OverlayAtLevelVAddsVSquared) {
    const float levels[] = {0, 0.5f, 0.8f, 1};
    for (float v : levels) {
        SceneView view;
        view.root = store.node();
        Object overlay = createOverlay(materials(), v);
        view.overlay = &overlay;
        const Image image = renderFrame(view, Vec4(0.2f, 0.2f, 0.2f, 1));
        const int expected = std::min(255, static_cast<int>(std::lround((0.2f + v * v) * 255)));
        EXPECT_TRUE(pixelNear(image, 3, 29, {expected, expected, expected, 255})) << "level " << v;
    }
}

TEST_F(Rendering, OverlayIsDrawnOverNearerGeometry) {
    SceneView view;
    view.root = store.node();
    view.root->children.push_back(quadNode(4, -0.2f, Vec4(0, 0, 0.5f, 1)));
    Object overlay = createOverlay(materials(), 0.5f);
    view.overlay = &overlay;
    const Image image = renderFrame(view);
    EXPECT_TRUE(pixelNear(image, mid, mid, {64, 64, 191, 255}));
}

// An overlay adds each pixel's colour times its alpha, both interpolated between the
// corners: it can be left out only when one of the two is zero at every corner.
TEST_F(Rendering, OverlayIsLeftOutOnlyWhenItAddsNothingAnywhere) {
    const Vec4 clear(0, 0, 0, 0), black(0, 0, 0, 1), white(1, 1, 1, 1), whiteClear(1, 1, 1, 0);
    // In the middle both factors are about half, and the pixel gets about a quarter (64).
    const struct {
        const char* what;
        Vec4 left, right;  // the colours of the left and the right corners
        int middle;
    } cases[] = {
        {"transparent everywhere", whiteClear, whiteClear, 0},
        {"black everywhere", black, black, 0},
        {"transparent on the left, black on the right", whiteClear, black, 64},
        {"white on the left, clear on the right", white, clear, 64},
        {"white", white, white, 255},
    };
    for (const auto& c : cases) {
        SceneView view;
        view.root = store.node();
        Object overlay = createOverlay(materials(), 0);
        // Corners 0 and 3 are on the left, 1 and 2 on the right.
        for (int i = 0; i < 4; ++i) overlay.setColour(i, i == 0 || i == 3 ? c.left : c.right);
        view.overlay = &overlay;
        const Image image = renderFrame(view);
        EXPECT_TRUE(pixelNear(image, mid, mid, {c.middle, c.middle, c.middle, 255}, 4)) << c.what;
    }
}

// Solid-coloured faces; the camera turns to each and sees its colour.
TEST_F(Rendering, SkyShowsTheFaceTheCameraLooksAt) {
    SkyFaces cube;
    struct Face {
        ImageData* face;
        Rgba colour;
    };
    const Face faces[6] = {{&cube.left, {255, 0, 0, 255}},  {&cube.front, {0, 255, 0, 255}},
                           {&cube.right, {0, 0, 255, 255}}, {&cube.back, {255, 255, 0, 255}},
                           {&cube.top, {0, 255, 255, 255}}, {&cube.bottom, {255, 0, 255, 255}}};
    for (const Face& f : faces) {
        f.face->width = f.face->height = 4;
        f.face->channels = 4;
        for (int i = 0; i < 16; ++i)
            f.face->pixels.insert(
                f.face->pixels.end(),
                {static_cast<unsigned char>(f.colour.r), static_cast<unsigned char>(f.colour.g),
                 static_cast<unsigned char>(f.colour.b), 255});
    }
    SkyBox sky = createSkyBox(materials(), cube);

    struct Look {
        const char* name;
        Mat4 orientation;
        Rgba colour;
    };
    const Look looks[] = {
        {"ahead (-z)", Mat4::identity(), faces[1].colour},
        {"left (-x)", Mat4::rotationY(M_PI / 2), faces[0].colour},
        {"right (+x)", Mat4::rotationY(-M_PI / 2), faces[2].colour},
        {"behind (+z)", Mat4::rotationY(M_PI), faces[3].colour},
        {"up (+y)", Mat4::rotationX(M_PI / 2), faces[4].colour},
        {"down (-y)", Mat4::rotationX(-M_PI / 2), faces[5].colour},
    };
    for (const Look& look : looks) {
        SceneView view;
        view.root = store.node();
        view.sky = &sky;
        view.camera.orientation = look.orientation;
        const Image image = renderFrame(view);
        EXPECT_TRUE(pixelNear(image, mid, mid, look.colour)) << look.name;
    }

    // Brightness scales the picture, and geometry is drawn over the sky.
    SceneView view;
    view.root = store.node();
    view.root->children.push_back(quadNode(0.5f, -2, Vec4(1, 1, 1, 1)));
    view.sky = &sky;
    view.skyBrightness = 0.5f;
    const Image image = renderFrame(view);
    EXPECT_TRUE(pixelNear(image, 2, 2, {0, 128, 0, 255}));
    EXPECT_TRUE(pixelNear(image, mid, mid, {255, 255, 255, 255}));
}

TEST_F(Rendering, DefaultProjectionFollowsTheCurrentTargetsShape) {
    const int wide = renderer->createFramebuffer(64, 32);
    SceneView view;
    view.root = store.node();
    const RenderParams params = renderer->computeRenderParams(view);
    const Mat4 expected = Mat4::perspective(2.0f);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(expected[i], params.projectionMatrix[i]);
    EXPECT_EQ(wide, renderer->currentTarget().id);

    Mat4 own = Mat4::scale(3);
    view.projection = &own;
    EXPECT_EQ(3, renderer->computeRenderParams(view).projectionMatrix[0]);
}

TEST_F(Rendering, CameraMatrixIsTheInverseOfThePose) {
    SceneView view;
    view.root = store.node();
    view.camera.position = Vec4(1, 2, 3);
    view.camera.orientation = Mat4::rotationY(0.3f);
    const RenderParams params = renderer->computeRenderParams(view);
    const Vec4 eye = params.cameraMatrix.transform(Vec4(1, 2, 3, 1));
    EXPECT_TRUE(nearXyz(eye, Vec4(0, 0, 0, 1), 1e-5f));
    EXPECT_EQ(nullptr, params.sky);
    EXPECT_EQ(view.root, params.root);
}

TEST_F(Rendering, FramebufferTableIsLimitedToFour) {
    EXPECT_EQ(1, target);
    EXPECT_DEATH(renderer->bindFramebuffer(2), "framebufferId < this->numFramebuffers");
    EXPECT_DEATH(
        {
            // The fixture made the first off-screen target; three more make five.
            for (int i = 0; i < 3; ++i) renderer->createFramebuffer(8, 8);
        },
        "fb->id < maxFramebuffers.*renderer/Renderer");
    EXPECT_DEATH(renderer->createFramebuffer(0, 8),
                 "glCheckFramebufferStatus\\(GL_FRAMEBUFFER\\) == GL_FRAMEBUFFER_COMPLETE");
}

TEST_F(Rendering, ObjectsMustCarryTheArraysTheirProgramReads) {
    Node* root = store.node();
    Object* bare = store.object(Object(3, 1));
    root->children.push_back(store.node(nodeWith(bare)));
    EXPECT_DEATH(renderTree(root), "id > 0");

    bare->materialId = add(createGeneralMaterial(materials()));
    EXPECT_DEATH(renderTree(root), "o->normals != NULL");
    bare->normals.resize(12);
    EXPECT_DEATH(renderTree(root), "o->colours != NULL");

    const std::string meshSpaceVertex = R"(#version 150 core
uniform mat4 u_meshSpaceTransform;
in vec4 a_vertexPos;
in vec4 a_meshSpaceTransformOffset;
void main() { gl_Position = u_meshSpaceTransform * (a_vertexPos + a_meshSpaceTransformOffset); }
)";
    const GLMaterial meshSpace = materialOf(
        meshSpaceVertex, "#version 150 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n");
    ASSERT_TRUE(meshSpace.program->init());
    bare->materialId = add(meshSpace);
    EXPECT_DEATH(renderTree(root), "o->meshSpaceTransform != NULL");
    bare->meshSpaceTransform = Mat4::identity();
    EXPECT_DEATH(renderTree(root), "o->meshSpaceTransformOffsets != NULL");
}

// ---- lights --------------------------------------------------------------------------

// Adds the red of every present light (flags 1) the program declares; lights must have
// a position and a direction to be uploaded, so both are read.
std::string lightSumFragment(int lights) {
    return "#version 150 core\n"
           "struct L { int flags; vec4 position; vec4 direction; vec3 colour; };\n"
           "uniform L u_light[" +
           std::to_string(lights) +
           "];\n"
           "out vec4 c;\n"
           "void main() {\n"
           "  float sum = 0.0;\n"
           "  for (int i = 0; i < " +
           std::to_string(lights) +
           "; ++i) {\n"
           "    if (u_light[i].flags == 1) sum += u_light[i].colour.r;\n"
           "    if (u_light[i].position.w < -1000.0 || u_light[i].direction.w < -1000.0) sum = 1.0;\n"
           "  }\n"
           "  c = vec4(sum, 0.0, 0.0, 1.0);\n"
           "}\n";
}

const char* const matrixVertex = R"(#version 150 core
uniform mat4 u_projectionMatrix;
uniform mat4 u_cameraMatrix;
uniform mat4 u_objectPositionMatrix;
in vec4 a_vertexPos;
void main() { gl_Position = u_projectionMatrix * u_cameraMatrix * u_objectPositionMatrix * a_vertexPos; }
)";

// Six lights, depth first: root -> a (-> a1 -> a11), b (-> b1).
class SixLights : public Rendering {
protected:
    Node* sixLightTree() {
        Node* root = lightNode(0.05f);
        Node* a = lightNode(0.1f);
        Node* a1 = lightNode(0.15f);
        a1->children.push_back(lightNode(0.2f));
        a->children.push_back(a1);
        Node* b = lightNode(0.25f);
        b->children.push_back(lightNode(0.3f));
        root->children = {a, b};
        return root;
    }
};

TEST_F(SixLights, AreCollectedDepthFirstAndProgramsGetAsManyAsTheyDeclare) {
    Node* root = sixLightTree();
    SceneView view;
    view.root = root;
    const RenderParams params = renderer->computeRenderParams(view);
    ASSERT_EQ(6, params.numLights);
    const float order[6] = {0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(order[i], params.lights[i].colour.x);

    struct Case {
        int declared;
        int expectedRed;
    };
    const Case cases[] = {{4, 128}, {2, 38}, {1, 13}};  // 0.5, 0.15, 0.05
    for (const Case& c : cases) {
        const GLMaterial m = materialOf(matrixVertex, lightSumFragment(c.declared));
        ASSERT_TRUE(m.program->init());
        Object* quad = store.object(makeQuad(4, -2, Vec4(1, 1, 1, 1)));
        quad->materialId = add(m);
        root->object = quad;
        const Image image = renderTree(root);
        EXPECT_TRUE(pixelNear(image, mid, mid, {c.expectedRed, 0, 0, 255})) << c.declared;
    }
}

TEST_F(Rendering, LightGeometryComesFromTheTree) {
    Node* parent = store.node();
    parent->position = Vec4(1, 0, 0);
    parent->rotation = Vec4(0, M_PI / 2, 0, 0);  // turns -z into -x
    Node* child = lightNode(1, Vec4(0, 0, -2));
    child->light->ambient = 0.4f;
    child->light->projTexture = 77;
    child->light->projColour = Vec4(0.1f, 0.2f, 0.3f, 0.4f);
    parent->children.push_back(child);
    SceneView view;
    view.root = parent;
    const RenderParams params = renderer->computeRenderParams(view);
    ASSERT_EQ(1, params.numLights);
    const LightParams& light = params.lights[0];
    // Position: the parent's world matrix applied to the node's position.
    EXPECT_NEAR(-1, light.position.x, 1e-5);
    EXPECT_NEAR(0, light.position.z, 1e-5);
    EXPECT_EQ(1, light.position.w);
    // Direction: the node's own world matrix applied to (0, 0, -1, 0).
    EXPECT_NEAR(-1, light.direction.x, 1e-5);
    EXPECT_NEAR(0, light.direction.z, 1e-5);
    EXPECT_EQ(0, light.direction.w);
    EXPECT_FLOAT_EQ(0.4f, light.ambient);
    EXPECT_EQ(77u, light.projTexture);
    EXPECT_FLOAT_EQ(0.3f, light.projColour.z);
    // The projector maps a point straight ahead of it to the middle of its texture.
    const Vec4 ahead = light.viewMatrix.transform(Vec4(-6, 0, 0, 1));
    EXPECT_NEAR(0.5f, ahead.x / ahead.w, 1e-5);
    EXPECT_NEAR(0.5f, ahead.y / ahead.w, 1e-5);
    EXPECT_GT(ahead.w, 0);
    // and the edge of its quarter-turn 16:9 field to the texture's edge.
    const float halfWidth = 5 * std::tan(M_PI / 8);
    const Vec4 edge = light.viewMatrix.transform(Vec4(-6, 0, -halfWidth, 1));
    EXPECT_NEAR(1.0f, edge.x / edge.w, 1e-4);
}

TEST_F(Rendering, MoreThanSixteenLightsAreRejected) {
    Node* root = store.node();
    for (int i = 0; i < 16; ++i) root->children.push_back(lightNode(0));
    SceneView view;
    view.root = root;
    EXPECT_EQ(16, renderer->computeRenderParams(view).numLights);
    root->children.push_back(lightNode(0));
    EXPECT_DEATH(renderer->computeRenderParams(view), "params.numLights < RenderParams::maxLights");
}

// Reads a program's integer uniform.
int uniformInt(const GLProgram* program, int32_t location) {
    GLint value = -1;
    glGetUniformiv(program->glProgram.get(), location, &value);
    return value;
}

TEST_F(Rendering, ProjectionsTakeTheLowestTextureUnits) {
    const std::string fragment = R"(#version 150 core
struct L { int flags; vec4 position; vec4 direction; sampler2D s_projTexture; };
uniform L u_light[2];
uniform sampler2D s_texture0;
out vec4 c;
void main() {
  c = texture(s_texture0, vec2(0.5)) + texture(u_light[0].s_projTexture, vec2(0.5))
    + texture(u_light[1].s_projTexture, vec2(0.5)) + vec4(float(u_light[0].flags + u_light[1].flags))
    + u_light[0].position + u_light[0].direction + u_light[1].position + u_light[1].direction;
}
)";
    Texture white = texture(1, 1, {255, 255, 255, 255});
    const uint32_t picture = glTexture(1, 1, {255, 255, 255, 255});
    GLMaterial m = materialOf(matrixVertex, fragment);
    white.slot = m.program->addTexture();
    m.addTexture(white);
    ASSERT_TRUE(m.program->init());
    const GLProgram* p = m.program;
    Object* quad = store.object(makeQuad(1, -2, Vec4(1, 1, 1, 1)));
    quad->materialId = add(m);

    Node* root = store.node(nodeWith(quad));
    Node* plain = lightNode(1);
    Node* projector = lightNode(1);
    projector->light->projTexture = picture;
    root->children = {plain, projector};
    renderTree(root);
    EXPECT_EQ(1, uniformInt(p, p->u_light[0].flags));
    EXPECT_EQ(3, uniformInt(p, p->u_light[1].flags));
    EXPECT_EQ(0, uniformInt(p, p->u_light[1].s_projTexture));
    EXPECT_EQ(1, uniformInt(p, p->s_texture[0]));
    EXPECT_EQ(1, renderer->frameStats().materialChanges);

    // A light that leaves the tree is switched off in the program, not left shining.
    root->children = {plain};
    renderTree(root);
    EXPECT_EQ(1, uniformInt(p, p->u_light[0].flags));
    EXPECT_EQ(0, uniformInt(p, p->u_light[1].flags));
    EXPECT_EQ(0, uniformInt(p, p->s_texture[0]));
}

TEST_F(Rendering, ProgramsWithoutLightDirectionsCannotTakeLights) {
    const std::string fragment = R"(#version 150 core
struct L { vec4 position; };
uniform L u_light[1];
out vec4 c;
void main() { c = u_light[0].position; }
)";
    const GLMaterial m = materialOf(matrixVertex, fragment);
    ASSERT_TRUE(m.program->init());
    Object* quad = store.object(makeQuad(1, -2, Vec4(1, 1, 1, 1)));
    quad->materialId = add(m);
    Node* root = store.node(nodeWith(quad));
    root->light = store.light();
    EXPECT_DEATH(renderTree(root), "u_light.direction >= 0");
}

// A plane facing the camera, lit only by a projector at the camera casting a picture whose
// left half is red and right half green.
class Projection : public Rendering {
protected:
    Node* wall() {
        Object* plane = store.object(createPlane(40, 40));
        plane->transform(Mat4::translation(0, 0, -5) * Mat4::rotationX(M_PI / 2));
        plane->computeFaceNormals();
        plane->setAllColours(Vec4(1, 1, 1, 1));
        GLMaterial white = createGeneralMaterial(materials());
        white.diffuse = Vec4(1, 1, 1, 1);
        white.specular = Vec4(0, 0, 0, 1);
        plane->materialId = add(white);
        return store.node(nodeWith(plane));
    }
    Node* projector(float yaw) {
        const uint32_t halves = glTexture(2, 1, {255, 0, 0, 255, 0, 255, 0, 255});
        glBindTexture(GL_TEXTURE_2D, halves);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        Node* node = store.node();
        node->rotation = Vec4(0, yaw, 0, 0);
        node->light = store.light();
        node->light->colour = Vec4(0, 0, 0, 1);
        node->light->ambient = 0;
        node->light->projTexture = halves;
        return node;
    }
};

TEST_F(Projection, PaintsOnlyWhereItsPictureFalls) {
    Node* root = store.node();
    root->children = {wall(), projector(0)};
    const Image image = renderTree(root);
    // The camera sees a quarter turn across, the projector an eighth: the picture covers
    // the middle of the view, red on the left, green on the right, not mirrored.
    // The projected light falls off away from the projector's axis: 3 pixels off the middle
    // it is 2 to 4 levels down on llvmpipe. 8 is that fall-off, the rounding's 3 and a level
    // of margin.
    const int offAxis = 8;
    EXPECT_TRUE(pixelNear(image, mid - 3, mid, {255, 0, 0, 255}, offAxis));
    EXPECT_TRUE(pixelNear(image, mid + 3, mid, {0, 255, 0, 255}, offAxis));
    EXPECT_TRUE(pixelNear(image, 1, mid, {0, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(image, size - 2, mid, {0, 0, 0, 255}));
    // 16:9: the picture is lower than it is wide.
    EXPECT_TRUE(pixelNear(image, mid - 3, size - 6, {0, 0, 0, 255}));
}

TEST_F(Projection, NothingBehindTheProjectorIsPainted) {
    Node* root = store.node();
    root->children = {wall(), projector(M_PI)};
    const Image image = renderTree(root);
    EXPECT_TRUE(pixelNear(image, mid - 3, mid, {0, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(image, mid + 3, mid, {0, 0, 0, 255}));
}

TEST_F(Projection, ProjColourTintsThePicture) {
    Node* root = store.node();
    Node* light = projector(0);
    light->light->projColour = Vec4(0.5f, 1, 1, 1);
    root->children = {wall(), light};
    const Image image = renderTree(root);
    // Half the picture's red, with half the off-axis fall-off above (2 levels: 126 is seen),
    // the rounding's 3 and a level of margin.
    EXPECT_TRUE(pixelNear(image, mid - 3, mid, {128, 0, 0, 255}, 6));
}

TEST_F(Rendering, GeneralLightingShinesAlongTheLightsDirection) {
    Object* cube = store.object(createCube());
    cube->computeFaceNormals();
    cube->setAllColours(Vec4(1, 1, 1, 1));
    GLMaterial matte = createGeneralMaterial(materials());
    matte.specular = Vec4(0, 0, 0, 1);
    cube->materialId = add(matte);
    Node* root = store.node();
    Node* cubeNode = store.node(nodeWith(cube));
    cubeNode->position = Vec4(0, 0, -2);
    cubeNode->rotation = Vec4(0, 0.6f, 0, 0);  // left and front faces visible
    // A light standing at +x but pointing towards +x, as the sun does from wherever its
    // node stands: it lights the faces turned to -x.
    Node* light = lightNode(1, Vec4(10, 0, -2));
    light->rotation = Vec4(0, -M_PI / 2, 0, 0);
    light->light->colour = Vec4(1, 1, 1, 1);
    root->children = {cubeNode, light};
    const Image image = renderTree(root);
    // Left of centre is the face turned towards -x; right of it, the face turned away
    // shows only the ambient term (0.25 of the diffuse 0.75).
    const int lit = image.at(mid - 4, mid)[0], unlit = image.at(mid + 4, mid)[0];
    EXPECT_GT(lit, 120);
    EXPECT_NEAR(48, unlit, levelRounding);
}

}  // namespace
