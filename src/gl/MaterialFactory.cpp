#include "gl/MaterialFactory.h"

#include <stb_image.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "gl/GL.h"
#include "gl/GLMaterial.h"
#include "gl/GLProgram.h"
#include "gl/Texture.h"
#include "util/DataFolder.h"
#include "util/Log.h"

unsigned int uploadRgbaTexture(const unsigned char* pixels, int width, int height) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return id;
}

Texture* createTexture(const char* name, unsigned char* pixels, int width, int height) {
    const GLuint id = uploadRgbaTexture(pixels, width, height);
    LOG_INFO("Assigned %s to texture ID %d", name, id);
    return new Texture(name, pixels, width, height, id);
}

unsigned char* decodeTexture(const char* path, int& width, int& height) {
    const std::string file = DataFolder::path(path);
    int channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) LOG_FATAL("Failed to load %s", file.c_str());
    LOG_INFO("Loaded %s: %dx%dx%d", file.c_str(), width, height, channels);
    return pixels;
}

Texture* loadTexture(const char* path) {
    int width = 0, height = 0;
    unsigned char* pixels = decodeTexture(path, width, height);
    return createTexture(path, pixels, width, height);
}

GLProgram* loadProgram(const char* vertexPath, const char* fragmentPath, const char* geometryPath) {
    // Read in stage order, so that a missing vertex file is the one reported.
    std::string vertexSource = readShaderSource(vertexPath);
    std::string fragmentSource = readShaderSource(fragmentPath);
    std::string origin = std::string(vertexPath) + ", " + fragmentPath;
    GLProgram* program;
    if (geometryPath == nullptr) {
        program = new GLProgram(std::move(vertexSource), std::move(fragmentSource));
    } else {
        program = new GLProgram(std::move(vertexSource), std::move(fragmentSource),
                                readShaderSource(geometryPath));
        origin += std::string(", ") + geometryPath;
    }
    program->origin = std::move(origin);
    return program;
}

void initProgramOrExit(GLProgram* program) {
    if (program->init()) return;
    if (!program->origin.empty())
        LOG_ERROR("Program from %s did not build", program->origin.c_str());
    std::exit(1);
}

GLMaterial* createMaterial(const char* vertexPath, const char* fragmentPath,
                           const char* geometryPath) {
    GLMaterial* material = new GLMaterial();
    material->program = loadProgram(vertexPath, fragmentPath, geometryPath);
    initProgramOrExit(material->program);
    return material;
}

GLMaterial* createTextureMaterial(const char* vertexPath, const char* fragmentPath,
                                  const char* imagePath) {
    GLMaterial* material = new GLMaterial();
    material->program = loadProgram(vertexPath, fragmentPath);
    Texture* texture = loadTexture(imagePath);
    texture->slot = material->program->addTexture();
    material->addTexture(texture);
    initProgramOrExit(material->program);
    return material;
}

GLMaterial* createColourMaterial() {
    return createMaterial("glsl/Colour.vertex.glsl", "glsl/Colour.fragment.glsl");
}

namespace {

// A material whose fragment stage gets `#define <define>` after its #version line: a variant
// of one shader file that leaves out code its scene does not need.
GLMaterial* createMaterialVariant(const char* vertexPath, const char* fragmentPath,
                                  const char* define) {
    GLMaterial* material = new GLMaterial();
    material->program = loadProgram(vertexPath, fragmentPath);
    std::string& source = material->program->fragmentSource;
    source.insert(source.find('\n') + 1, std::string("#define ") + define + "\n");
    material->program->origin += std::string(" with ") + define;
    initProgramOrExit(material->program);
    return material;
}

}  // namespace

GLMaterial* createGeneralMaterial(const char* vertexPath) {
    return createMaterial(vertexPath, "glsl/General.fragment.glsl");
}

GLMaterial* createSunlitMaterial(const char* vertexPath) {
    return createMaterialVariant(vertexPath, "glsl/General.fragment.glsl", "WITHOUT_PROJECTOR");
}

GLMaterial* createFlatMaterial() {
    return createMaterial("glsl/Flat.vertex.glsl", "glsl/Flat.fragment.glsl");
}

GLMaterial* createOverlayMaterial() {
    return createMaterial("glsl/Overlay.vertex.glsl", "glsl/Colour.fragment.glsl");
}

GLMaterial* createFlatTextureMaterial(const char* imagePath) {
    return createTextureMaterial("glsl/FlatTexture.vertex.glsl", "glsl/Texture.fragment.glsl",
                                 imagePath);
}
