/*
 * Tests the material registry, GL materials and textures against a live GL context. Registries
 * hand out ids from 1 and keep each entry at a stable address, while bad ids, a full registry and
 * a fifth texture end in assertions that the death tests expect. Programs and textures are only
 * described when a material is made: linking and uploading wait for the registry's build, which
 * the tests confirm by reading back what GL holds. Picture fixtures are written as PNGs to a
 * scratch folder before materials are made from them.
 */
#include <epoxy/gl.h>

#include <filesystem>
#include <string>

#include "gl/GLMaterial.h"
#include "gl/GLProgram.h"
#include "gl/MaterialFactory.h"
#include "gl/MaterialRegistry.h"
#include "gl/Texture.h"
#include "image/ImageData.h"
#include "support/CapturedStdout.h"
#include "support/GLTestContext.h"
#include "support/StdoutToStderr.h"

namespace {

// Puts fixtures in a folder under the system temp directory, creating it if absent; the same name
// always gives the same path, so a rerun overwrites the earlier file.
std::string scratchFile(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "velkaro-materials";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

class Materials : public GLTest {};

TEST_F(Materials, IdsStartAtOneInEachRegistryAndNameWhatWasAdded) {
    GLMaterial points, lines;
    points.drawMode = GL_POINTS;
    lines.drawMode = GL_LINES;
    MaterialRegistry registry, another;
    EXPECT_EQ(1, registry.add(points));
    EXPECT_EQ(2, registry.add(lines));
    // A registry's ids are its own: what another holds does not shift them.
    EXPECT_EQ(1, another.add(lines));
    EXPECT_EQ(GL_POINTS, registry.get(1)->drawMode);
    EXPECT_EQ(GL_LINES, registry.get(2)->drawMode);
    // The registry keeps its own: ids still name the same entries after more come.
    GLMaterial* first = registry.get(1);
    for (int i = 0; i < 100; ++i) registry.add(points);
    EXPECT_EQ(first, registry.get(1));
}

TEST_F(Materials, BadIdsAndAFullRegistryAreAssertions) {
    MaterialRegistry registry;
    registry.add(GLMaterial());
    // Death-test patterns are regexes matched against the assertion message, so ".*" bridges the
    // text between the condition and the source path.
    EXPECT_DEATH(registry.get(0), "id > 0.*gl/MaterialRegistry");
    EXPECT_DEATH(registry.get(-1), "id > 0");
    EXPECT_DEATH(registry.get(2), "id <= numRegisteredMaterials");
    // The registry already holds one entry, so the loop only has to reach the capacity assertion
    // within 128 more adds.
    EXPECT_DEATH(
        {
            for (int i = 0; i < 128; ++i) registry.add(GLMaterial());
        },
        "id < maxRegisteredMaterials");
}

TEST_F(Materials, FifthTextureIsAnAssertion) {
    GLMaterial m;
    const Texture t;
    // The same texture added four times fills all four slots: duplicates are counted, not refused.
    for (int i = 0; i < 4; ++i) m.addTexture(t);
    EXPECT_EQ(4, m.numTextures);
    EXPECT_DEATH(m.addTexture(t), "this->numTextures < 4.*gl/GLMaterial");
}

TEST_F(Materials, TexturesAreMadeOnlyFromWholePictures) {
    ImageData pixel;
    pixel.width = pixel.height = 1;
    pixel.channels = 4;
    pixel.pixels = {1, 2, 3, 4};
    ImageData empty = pixel, flat = pixel, thin = pixel;
    empty.pixels.clear();
    flat.width = 0;
    thin.height = -2;
    // Each case holds a reference to one of the local images above, which outlive the loop that
    // uses them.
    const struct {
        const char* name;
        const ImageData& image;
        const char* assertion;
    } cases[] = {
        {nullptr, pixel, "textureFileName != NULL"},
        {"t", empty, "textureData != NULL"},
        {"t", flat, "textureWidth > 0"},
        {"t", thin, "textureHeight > 0"},
    };
    for (const auto& c : cases) EXPECT_DEATH(createTexture(c.name, c.image), c.assertion);
    const Texture ok = createTexture("label", pixel);
    EXPECT_EQ("label", ok.textureFileName);
    EXPECT_EQ(0u, ok.textureId) << "uploaded when its registry builds";
    EXPECT_EQ(0, ok.slot);
}

TEST_F(Materials, ProgramsAndPicturesWaitForTheBuildWhichUploadsThePictureAsItsRows) {
    const std::string path = scratchFile("grey.png");
    // Six grey levels form a 3x2 single-channel picture; read back as RGBA, that is 24 bytes.
    const uint8_t grey[6] = {0, 50, 100, 150, 200, 250};
    ASSERT_TRUE(writePng(path, 3, 2, 1, grey));

    MaterialRegistry registry;
    // add returns the new id, and get gives a pointer to the registry's own entry, so m sees what
    // build later fills in.
    GLMaterial* m = registry.get(registry.add(quietly([&] {
        return createTextureMaterial(registry, "glsl/FlatTexture.vertex.glsl",
                                     "glsl/Texture.fragment.glsl", path.c_str());
    })));
    const Texture& t = m->textures[0];
    EXPECT_FALSE(m->program->glProgram);
    EXPECT_EQ(0u, t.textureId);
    // The upload's log line names the texture id, which exists only after build, so the expected
    // text is put together afterwards.
    const std::string log = captureStdout([&] { registry.build(); });
    EXPECT_TRUE(m->program->glProgram);
    EXPECT_NE(std::string::npos,
              log.find("INFO:  Assigned " + path + " to texture ID " + std::to_string(t.textureId)))
        << log;
    EXPECT_EQ(3, t.textureWidth);
    EXPECT_EQ(2, t.textureHeight);
    EXPECT_EQ(path, t.textureFileName);
    EXPECT_EQ(nullptr, t.picture) << "the texture keeps none of the pixels";

    // What GL holds is the file's grey as RGBA, the file's first row as row 0.
    glBindTexture(GL_TEXTURE_2D, t.textureId);
    uint8_t uploaded[24];
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, uploaded);
    // Texel i starts at byte 4*i; the grey must appear in red and blue, and alpha must be opaque.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(grey[i], uploaded[4 * i]);
        EXPECT_EQ(grey[i], uploaded[4 * i + 2]);
        EXPECT_EQ(255, uploaded[4 * i + 3]);
    }
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(GL_LINEAR, filter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &filter);
    EXPECT_EQ(GL_REPEAT, filter);
}

TEST_F(Materials, FlatTextureMaterialTakesSlotZeroOfItsProgram) {
    const std::string path = scratchFile("card.png");
    // Four RGBA pixels: red, green, blue and a dark grey.
    const uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255};
    ASSERT_TRUE(writePng(path, 2, 2, 4, pixels));
    MaterialRegistry registry;
    const GLMaterial m = quietly([&] { return createFlatTextureMaterial(registry, path.c_str()); });
    quietly([&] { registry.build(); });
    ASSERT_EQ(1, m.numTextures);
    EXPECT_EQ(0, m.textures[0].slot);
    // A count of one and non-negative locations mean the linked program exposes the sampler and
    // the texture-coordinate attribute.
    EXPECT_EQ(1, m.program->s_texture_count);
    EXPECT_GE(m.program->s_texture[0], 0);
    EXPECT_GE(m.program->a_texCoord, 0);
}

}  // namespace
