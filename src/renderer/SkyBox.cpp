/*
 * Turns six face images into a GL cube map and builds the program that draws it as a sky.
 * loadSkyBox reads the faces from the data folder, logs their size and hands them to createSkyBox.
 * createSkyBox uploads each face to its own cube-map target, sets filtering and wrapping, and then
 * calls createSkyProgram to fill in the program, the sampler slot and the brightness location. The
 * GL texture handle is moved into the registry, which keeps it alive; the SkyBox itself holds only
 * the raw texture id.
 */
#include "renderer/SkyBox.h"

#include "gl/GL.h"
#include "gl/GLHandle.h"
#include "gl/GLProgram.h"
#include "gl/MaterialFactory.h"
#include "gl/MaterialRegistry.h"
#include "image/SkyFaces.h"
#include "util/DataFolder.h"
#include "util/Log.h"

void createSkyProgram(MaterialRegistry& registry, SkyBox& sky) {
    sky.program = loadProgram(registry, "glsl/Skybox.vertex.glsl", "glsl/Skybox.fragment.glsl");
    // The sampler slot is reserved on the program before buildProgramOrExit runs.
    sky.slot = sky.program->addTexture();
    buildProgramOrExit(*sky.program);
    // Creation still succeeds without it; the renderer asserts on the location.
    sky.mu_brightness = sky.program->manualUniform("mu_brightness");
}

SkyBox createSkyBox(MaterialRegistry& registry, const SkyFaces& faces) {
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
    // The id is read before the handle is moved into the registry. From then on the registry, not
    // this function, keeps the texture.
    TextureHandle cube = TextureHandle::generate();
    sky.cubeTexture = cube.get();
    registry.keep(std::move(cube));
    // Binding comes first, because the glTexImage2D and glTexParameteri calls that follow act on
    // whichever cube map is bound.
    glBindTexture(GL_TEXTURE_CUBE_MAP, sky.cubeTexture);
    // Each face is uploaded at its own width and height as 8-bit RGBA, so GL reads width*height*4
    // bytes from face.data().
    for (const auto& [target, face] : table)
        glTexImage2D(target, 0, GL_RGBA, face.width, face.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     face.data());
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping on all three axes keeps sampling at a face's edge from wrapping to that face's
    // opposite side.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    createSkyProgram(registry, sky);
    return sky;
}

SkyBox loadSkyBox(MaterialRegistry& registry, const char* name, const char* file) {
    // The folder is always data/clear-sky. `name` is used only in the log line.
    const SkyFaces faces = loadSkyFaces(registry.data().path("data/clear-sky").c_str());
    // The face size is logged as both width and height because cube faces are square.
    logLine("INFO:  ", file, "Loaded %s cube map: %dx%dx%d", name, faces.size(), faces.size(),
            faces.back.fileChannels);
    return createSkyBox(registry, faces);
}
