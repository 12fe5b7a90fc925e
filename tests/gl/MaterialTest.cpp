#include <epoxy/gl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "gl/GLMaterial.h"
#include "gl/GLProgram.h"
#include "gl/MaterialFactory.h"
#include "gl/Texture.h"
#include "support/CapturedStdout.h"
#include "support/GLTestContext.h"
#include "support/StdoutToStderr.h"

namespace {

std::string scratchFile(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "velkaro-materials";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

class Materials : public GLTest {};

TEST_F(Materials, IdsStartAtOneAndNameTheirEntries) {
    GLMaterial first, second;
    EXPECT_EQ(1, registerMaterial(&first));
    EXPECT_EQ(2, registerMaterial(&second));
    EXPECT_EQ(&first, getMaterial(1));
    EXPECT_EQ(&second, getMaterial(2));
}

TEST_F(Materials, DefaultsAreLitGreyTriangles) {
    GLMaterial m;
    EXPECT_EQ(nullptr, m.program);
    EXPECT_EQ(0, m.numTextures);
    EXPECT_EQ(GL_TRIANGLES, m.drawMode);
    EXPECT_FLOAT_EQ(0.75f, m.diffuse.x);
    EXPECT_FLOAT_EQ(1, m.diffuse.w);
    EXPECT_FLOAT_EQ(1, m.specular.y);
    EXPECT_FLOAT_EQ(20, m.specularExp);
}

TEST_F(Materials, BadIdsAndAFullRegistryAreAssertions) {
    GLMaterial m;
    registerMaterial(&m);
    EXPECT_DEATH(getMaterial(0), "id > 0.*gl/GLMaterial");
    EXPECT_DEATH(getMaterial(-1), "id > 0");
    EXPECT_DEATH(getMaterial(2), "id <= numRegisteredMaterials");
    EXPECT_DEATH(
        {
            for (int i = 0; i < 128; ++i) registerMaterial(&m);
        },
        "id < maxRegisteredMaterials");
}

TEST_F(Materials, FifthTextureIsAnAssertion) {
    GLMaterial m;
    unsigned char pixel[4] = {};
    Texture t("t", pixel, 1, 1, 1);
    for (int i = 0; i < 4; ++i) m.addTexture(&t);
    EXPECT_EQ(4, m.numTextures);
    EXPECT_DEATH(m.addTexture(&t), "this->numTextures < 4.*gl/GLMaterial");
}

TEST_F(Materials, TexturesCheckTheirFields) {
    unsigned char pixel[4] = {};
    struct Case {
        const char* name;
        unsigned char* data;
        int width, height;
        unsigned id;
        const char* assertion;
    };
    const Case cases[] = {
        {nullptr, pixel, 1, 1, 1, "textureFileName != NULL"},
        {"t", nullptr, 1, 1, 1, "textureData != NULL"},
        {"t", pixel, 0, 1, 1, "textureWidth > 0"},
        {"t", pixel, 1, -2, 1, "textureHeight > 0"},
        {"t", pixel, 1, 1, 0, "textureId > 0"},
    };
    for (const Case& c : cases)
        EXPECT_DEATH(Texture(c.name, c.data, c.width, c.height, c.id), c.assertion);
    Texture ok("label", pixel, 1, 1, 9);
    EXPECT_EQ("label", ok.textureFileName);
    EXPECT_EQ(0, ok.slot);
}

TEST_F(Materials, GreyImageLoadsAsRgbaAndLogsItsOwnChannelCount) {
    const std::string path = scratchFile("grey.png");
    const uint8_t grey[6] = {0, 50, 100, 150, 200, 250};
    ASSERT_TRUE(writePng(path, 3, 2, 1, grey));

    Texture* t = nullptr;
    const std::string log = captureStdout([&] { t = loadTexture(path.c_str()); });
    EXPECT_NE(std::string::npos, log.find("INFO:  Loaded " + path + ": 3x2x1")) << log;
    EXPECT_NE(std::string::npos, log.find("INFO:  Assigned " + path + " to texture ID " +
                                          std::to_string(t->textureId)))
        << log;
    EXPECT_NE(std::string::npos, log.find("(gl/MaterialFactory.cpp)"));
    EXPECT_EQ(3, t->textureWidth);
    EXPECT_EQ(2, t->textureHeight);
    EXPECT_EQ(path, t->textureFileName);
    // Four bytes per pixel, rows as the file has them.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(grey[i], t->textureData[4 * i]);
        EXPECT_EQ(grey[i], t->textureData[4 * i + 2]);
        EXPECT_EQ(255, t->textureData[4 * i + 3]);
    }

    // What GL holds is the same, unflipped: the file's first row is row 0.
    glBindTexture(GL_TEXTURE_2D, t->textureId);
    uint8_t uploaded[24];
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, uploaded);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(t->textureData[i], uploaded[i]);
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(GL_LINEAR, filter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &filter);
    EXPECT_EQ(GL_REPEAT, filter);
}

TEST_F(Materials, UndecodableImageIsFatal) {
    const std::string path = scratchFile("broken.png");
    std::ofstream(path) << "not a picture";
    EXPECT_EXIT(ON_STDERR(loadTexture(path.c_str())), testing::ExitedWithCode(1),
                "ERROR: Failed to load " + path);
    EXPECT_EXIT(ON_STDERR(loadTexture("/nonexistent/image.png")), testing::ExitedWithCode(1),
                "Failed to load /nonexistent/image.png");
}

TEST_F(Materials, FlatTextureMaterialTakesSlotZeroOfItsProgram) {
    const std::string path = scratchFile("card.png");
    const uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255};
    ASSERT_TRUE(writePng(path, 2, 2, 4, pixels));
    GLMaterial* m = createFlatTextureMaterial(path.c_str());
    ASSERT_EQ(1, m->numTextures);
    EXPECT_EQ(0, m->textures[0]->slot);
    EXPECT_EQ(1, m->program->s_texture_count);
    EXPECT_GE(m->program->s_texture[0], 0);
    EXPECT_GE(m->program->a_texCoord, 0);
}

}  // namespace
