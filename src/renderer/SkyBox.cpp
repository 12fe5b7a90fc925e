#include "renderer/SkyBox.h"

#include "gl/GL.h"
#include "gl/GLProgram.h"
#include "gl/MaterialFactory.h"

void createSkyProgram(SkyBox* sky) {
    GLProgram* program = loadProgram("glsl/Skybox.vertex.glsl", "glsl/Skybox.fragment.glsl");
    sky->program = program;
    sky->slot = program->addTexture();
    initProgramOrExit(program);
    // Creation still succeeds without it; the renderer asserts on the location.
    sky->mu_brightness = program->manualUniform("mu_brightness");
}

void SkyBox::init() {
    const Face table[6] = {
        {GL_TEXTURE_CUBE_MAP_POSITIVE_Y, top},   {GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, bottom},
        {GL_TEXTURE_CUBE_MAP_POSITIVE_X, right}, {GL_TEXTURE_CUBE_MAP_NEGATIVE_X, left},
        {GL_TEXTURE_CUBE_MAP_POSITIVE_Z, back},  {GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, front}};
    glGenTextures(1, &cubeTexture);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cubeTexture);
    for (int i = 0; i < 6; ++i) {
        faces[i] = table[i];
        glTexImage2D(faces[i].target, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     faces[i].pixels);
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    createSkyProgram(this);
}
