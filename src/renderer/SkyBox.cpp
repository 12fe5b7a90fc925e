#include "renderer/SkyBox.h"

#include <memory>

#include "gl/GL.h"
#include "gl/GLProgram.h"
#include "gl/MaterialFactory.h"
#include "image/SkyFaces.h"
#include "util/Log.h"

void createSkyProgram(SkyBox& sky) {
    std::unique_ptr<GLProgram> program =
        loadProgram("glsl/Skybox.vertex.glsl", "glsl/Skybox.fragment.glsl");
    sky.slot = program->addTexture();
    sky.program = initProgramOrExit(std::move(program));
    // Creation still succeeds without it; the renderer asserts on the location.
    sky.mu_brightness = sky.program->manualUniform("mu_brightness");
}

SkyBox createSkyBox(const SkyFaces& faces) {
    const struct {
        GLenum target;
        const ImageData& face;
    } table[6] = {{GL_TEXTURE_CUBE_MAP_POSITIVE_Y, faces.top},
                  {GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, faces.bottom},
                  {GL_TEXTURE_CUBE_MAP_POSITIVE_X, faces.right},
                  {GL_TEXTURE_CUBE_MAP_NEGATIVE_X, faces.left},
                  {GL_TEXTURE_CUBE_MAP_POSITIVE_Z, faces.back},
                  {GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, faces.front}};
    SkyBox sky;
    glGenTextures(1, &sky.cubeTexture);
    glBindTexture(GL_TEXTURE_CUBE_MAP, sky.cubeTexture);
    for (const auto& [target, face] : table)
        glTexImage2D(target, 0, GL_RGBA, face.width, face.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     face.data());
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    createSkyProgram(sky);
    return sky;
}

SkyBox loadSkyBox(const char* name, const char* file) {
    const SkyFaces faces = loadSkyFaces();
    logLine("INFO:  ", file, "Loaded %s cube map: %dx%dx%d", name, faces.size(), faces.size(),
            faces.back.fileChannels);
    return createSkyBox(faces);
}
