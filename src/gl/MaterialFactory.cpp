#include "gl/MaterialFactory.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "gl/GL.h"
#include "gl/GLMaterial.h"
#include "gl/GLProgram.h"
#include "gl/MaterialRegistry.h"
#include "gl/Texture.h"
#include "image/ImageData.h"
#include "util/Assert.h"
#include "util/Log.h"

namespace {

constexpr const char* generalFragment = "glsl/General.fragment.glsl";

GLMaterial materialWith(GLProgram* program) {
    GLMaterial material;
    material.program = program;
    return material;
}

}  // namespace

unsigned int uploadRgbaTexture(const unsigned char* pixels, int width, int height) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return id;
}

void replaceTexturePicture(unsigned int textureId, const ImageData& image) {
    glBindTexture(GL_TEXTURE_2D, textureId);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.data());
}

void checkTexturePicture(const char* name, const ImageData& image) {
    const char* textureFileName = name;
    const unsigned char* textureData = image.data();
    const int32_t textureWidth = image.width, textureHeight = image.height;
    ASSERT(textureFileName != NULL);
    ASSERT(textureData != NULL);
    ASSERT(textureWidth > 0);
    ASSERT(textureHeight > 0);
    ASSERT(image.channels == 4);
}

Texture uploadTexture(const char* name, const ImageData& image, TextureEdge edge) {
    checkTexturePicture(name, image);
    Texture texture;
    texture.textureFileName = name;
    texture.textureWidth = image.width;
    texture.textureHeight = image.height;
    texture.textureId = uploadRgbaTexture(image.data(), image.width, image.height);
    ASSERT(texture.textureId > 0);
    if (edge == TextureEdge::transparentBorder) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    }
    return texture;
}

Texture createTexture(const char* name, const ImageData& image) {
    const Texture texture = uploadTexture(name, image);
    LOG_INFO("Assigned %s to texture ID %d", name, texture.textureId);
    return texture;
}

Texture loadTexture(const char* path) { return createTexture(path, loadPicture(path)); }

std::unique_ptr<GLProgram> loadProgram(const char* vertexPath, const char* fragmentPath,
                                       const char* geometryPath) {
    // Read in stage order, so that a missing vertex file is the one reported.
    ShaderSource vertex = readShaderSource(vertexPath);
    ShaderSource fragment = readShaderSource(fragmentPath);
    if (geometryPath == nullptr)
        return std::make_unique<GLProgram>(std::move(vertex), std::move(fragment));
    return std::make_unique<GLProgram>(std::move(vertex), std::move(fragment),
                                       readShaderSource(geometryPath));
}

GLProgram* initProgramOrExit(std::unique_ptr<GLProgram> program) {
    if (!program->init()) {
        std::string files;
        for (const std::string& file : program->files())
            files += (files.empty() ? "" : ", ") + file;
        for (const std::string& define : program->fragmentSource.defines)
            files += " with " + define;
        if (!files.empty()) LOG_ERROR("Program from %s did not build", files.c_str());
        std::exit(1);
    }
    return registerProgram(std::move(program));
}

GLMaterial createMaterial(const char* vertexPath, const char* fragmentPath,
                          const char* geometryPath) {
    return materialWith(initProgramOrExit(loadProgram(vertexPath, fragmentPath, geometryPath)));
}

GLMaterial createTextureMaterial(const char* vertexPath, const char* fragmentPath,
                                 const char* imagePath) {
    std::unique_ptr<GLProgram> program = loadProgram(vertexPath, fragmentPath);
    Texture texture = loadTexture(imagePath);
    texture.slot = program->addTexture();
    GLMaterial material = materialWith(nullptr);
    material.addTexture(texture);
    material.program = initProgramOrExit(std::move(program));
    return material;
}

GLMaterial createColourMaterial() {
    return createMaterial("glsl/Colour.vertex.glsl", "glsl/Colour.fragment.glsl");
}

GLMaterial createGeneralMaterial(const char* vertexPath) {
    return createMaterial(vertexPath, generalFragment);
}

GLMaterial createSunlitMaterial(const char* vertexPath) {
    ShaderSource vertex = readShaderSource(vertexPath);
    return materialWith(initProgramOrExit(std::make_unique<GLProgram>(
        std::move(vertex), readShaderSource(generalFragment, {"WITHOUT_PROJECTOR"}))));
}

GLMaterial createFlatMaterial() {
    return createMaterial("glsl/Flat.vertex.glsl", "glsl/Flat.fragment.glsl");
}

GLMaterial createOverlayMaterial() {
    return createMaterial("glsl/Overlay.vertex.glsl", "glsl/Colour.fragment.glsl");
}

GLMaterial createFlatTextureMaterial(const char* imagePath) {
    return createTextureMaterial("glsl/FlatTexture.vertex.glsl", "glsl/Texture.fragment.glsl",
                                 imagePath);
}
