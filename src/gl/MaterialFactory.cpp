/*
 * Turns data-folder files into textures, programs and materials, touching GL only in the two
 * upload functions that the registry calls. loadProgram reads each stage's expanded source and
 * hands the unbuilt program to the registry, which owns it. The create functions wrap that program
 * in a default material; createTextureMaterial also reserves a sampler slot and attaches a texture
 * that still holds its picture. Slots must be reserved before MaterialRegistry::build initialises
 * the program, and build and reloadPictures then use uploadTexture and replaceTexturePicture to
 * put the pictures into GL.
 */
#include "gl/MaterialFactory.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "gl/GL.h"
#include "gl/GLMaterial.h"
#include "gl/GLProgram.h"
#include "gl/MaterialRegistry.h"
#include "gl/ShaderSource.h"
#include "image/ImageData.h"
#include "util/Assert.h"
#include "util/DataFolder.h"
#include "util/Log.h"

namespace {

// The general lighting fragment stage, shared by the general and sunlit materials; the sunlit one
// adds a define and so gets its own program.
constexpr const char* generalFragment = "glsl/General.fragment.glsl";
// Vertex colours as they are: what the colour, flat and overlay programs all draw.
constexpr const char* colourFragment = "glsl/Colour.fragment.glsl";

// The material only points at the program, which the registry owns and keeps alive; every other
// property keeps its default.
GLMaterial materialWith(GLProgram* program) {
    GLMaterial material;
    material.program = program;
    return material;
}

}  // namespace

Texture createTexture(const char* name, ImageData image, TextureEdge edge) {
    // The checks keep the wording of the texture record they were written for.
    const char* textureFileName = name;
    const unsigned char* textureData = image.data();
    const int32_t textureWidth = image.width, textureHeight = image.height;
    ASSERT(textureFileName != NULL);
    ASSERT(textureData != NULL);
    ASSERT(textureWidth > 0);
    ASSERT(textureHeight > 0);
    // The upload passes GL_RGBA with unsigned bytes, so the picture must hold exactly four bytes
    // per pixel.
    ASSERT(image.channels == 4);
    Texture texture;
    texture.textureFileName = name;
    texture.textureWidth = image.width;
    texture.textureHeight = image.height;
    texture.edge = edge;
    // The pixels move into shared storage; MaterialRegistry::build uploads them and then drops
    // this pointer, which is how it tells an uploaded texture from a pending one.
    texture.picture = std::make_shared<const ImageData>(std::move(image));
    return texture;
}

Texture loadTexture(const DataFolder& data, const char* name) {
    // The texture keeps the relative name, not the full path, and reloadPictures later matches
    // that name against the changed files.
    return createTexture(name, loadPicture(data.path(name).c_str()));
}

TextureHandle uploadTexture(const ImageData& image, TextureEdge edge) {
    // The handle owns the GL texture name; build stores it in the registry, so the texture lives
    // as long as the registry.
    TextureHandle texture = TextureHandle::generate();
    ASSERT_AS("textureId > 0", texture);
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.data());
    // Only level 0 is given, so a mip-mapping minifying filter would leave the texture incomplete;
    // GL_LINEAR needs no further levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Other edges keep GL's default repeat wrapping; clamping to the border shows GL's default
    // border colour, transparent black, beyond the picture.
    if (edge == TextureEdge::transparentBorder) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    }
    return texture;
}

// Respecifies level 0 at the new picture's size; the filters and wrapping set by uploadTexture
// stay as they were, and the texture is left bound.
void replaceTexturePicture(unsigned int textureId, const ImageData& image) {
    glBindTexture(GL_TEXTURE_2D, textureId);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.data());
}

GLProgram* loadProgram(MaterialRegistry& registry, const char* vertexPath, const char* fragmentPath,
                       const char* geometryPath, const std::vector<std::string>& fragmentDefines) {
    // Read in stage order, so that a missing vertex file is the one reported.
    const DataFolder& data = registry.data();
    ShaderSource vertex = readShaderSource(data, vertexPath);
    ShaderSource fragment = readShaderSource(data, fragmentPath, fragmentDefines);
    std::optional<ShaderSource> geometry;
    // A null geometryPath leaves the optional empty, which gives a two-stage program.
    if (geometryPath != nullptr) geometry = readShaderSource(data, geometryPath);
    // The registry takes ownership and returns a pointer that stays valid; the GL program is only
    // created later, by MaterialRegistry::build.
    return registry.addProgram(
        std::make_unique<GLProgram>(std::move(vertex), std::move(fragment), std::move(geometry)));
}

void buildProgramOrExit(GLProgram& program) {
    if (program.init()) return;
    std::string files;
    // Joins the files with commas and then appends each define, e.g. "glsl/General.vertex.glsl,
    // glsl/General.fragment.glsl with WITHOUT_PROJECTOR".
    for (const std::string& file : program.files()) files += (files.empty() ? "" : ", ") + file;
    for (const std::string& define : program.fragmentSource.defines) files += " with " + define;
    // A program given as text has no files, so it exits without this message.
    if (!files.empty()) LOG_ERROR("Program from %s did not build", files.c_str());
    std::exit(1);
}

GLMaterial createMaterial(MaterialRegistry& registry, const char* vertexPath,
                          const char* fragmentPath, const char* geometryPath) {
    return materialWith(loadProgram(registry, vertexPath, fragmentPath, geometryPath));
}

GLMaterial createTextureMaterial(MaterialRegistry& registry, const char* vertexPath,
                                 const char* fragmentPath, const char* imagePath) {
    GLProgram* program = loadProgram(registry, vertexPath, fragmentPath);
    Texture texture = loadTexture(registry.data(), imagePath);
    // The slot has to be reserved now, before build runs init(), so that init() resolves the
    // s_texture<n> sampler this slot names.
    texture.slot = program->addTexture();
    GLMaterial material = materialWith(program);
    material.addTexture(std::move(texture));
    return material;
}

GLMaterial createColourMaterial(MaterialRegistry& registry) {
    return createMaterial(registry, "glsl/Colour.vertex.glsl", colourFragment);
}

GLMaterial createGeneralMaterial(MaterialRegistry& registry, const char* vertexPath) {
    return createMaterial(registry, vertexPath, generalFragment);
}

GLMaterial createSunlitMaterial(MaterialRegistry& registry, const char* vertexPath) {
    // The same files as the general material, but the fragment stage gets "#define
    // WITHOUT_PROJECTOR" right after its #version line.
    return materialWith(
        loadProgram(registry, vertexPath, generalFragment, nullptr, {"WITHOUT_PROJECTOR"}));
}

GLMaterial createFlatMaterial(MaterialRegistry& registry) {
    return createMaterial(registry, "glsl/Flat.vertex.glsl", colourFragment);
}

GLMaterial createOverlayMaterial(MaterialRegistry& registry) {
    return createMaterial(registry, "glsl/Overlay.vertex.glsl", colourFragment);
}

GLMaterial createFlatTextureMaterial(MaterialRegistry& registry, const char* imagePath) {
    return createTextureMaterial(registry, "glsl/FlatTexture.vertex.glsl",
                                 "glsl/Texture.fragment.glsl", imagePath);
}
