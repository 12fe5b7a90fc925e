#include "renderer/Renderer.h"

#include <cstddef>
#include <utility>

#include "gl/GL.h"
#include "gl/GLMaterial.h"
#include "gl/GLProgram.h"
#include "gl/MaterialFactory.h"
#include "gl/Texture.h"
#include "matrix/Angles.h"
#include "object/Light.h"
#include "object/Node.h"
#include "object/Object.h"
#include "object/ObjectFactory.h"
#include "renderer/Framebuffer.h"
#include "renderer/SceneView.h"
#include "renderer/SkyBox.h"
#include "util/Assert.h"
#include "util/Letterbox.h"

namespace {

// Projector lens: 16:9, a quarter turn across the width, mapped into texture space.
Mat4 projectorMatrix(const Mat4& world) {
    return Mat4::translation(0.5f, 0.5f, 0) * Mat4::scale(0.5f, 0.5f, 1) *
           Mat4::perspective(16.0f / 9.0f, quarterPiF, 1, 100) * world.inverse();
}

void uniformVec3(int32_t location, const Vec4& v) { glUniform3f(location, v.x, v.y, v.z); }
void uniformVec4(int32_t location, const Vec4& v) { glUniform4f(location, v.x, v.y, v.z, v.w); }
void uniformMat4(int32_t location, const Mat4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, m.m);
}

}  // namespace

Renderer::Renderer(int width, int height, int samples, DataFolder data)
    : frameTarget(width, height, samples),
      registry(std::move(data)),
      skyQuad(createQuad(-1, -1, 1, 1, Vec4(1, 1, 1, 1))) {
    const Letterbox band = Letterbox::across(width, height);
    Framebuffer& target = framebuffers[numFramebuffers];
    target.id = numFramebuffers++;
    target.x = band.x;
    target.y = band.y;
    target.width = band.width;
    target.height = band.height;
    target.aspect = static_cast<float>(band.width) / band.height;
    target.glFramebuffer = frameTarget.drawFramebuffer();
    current = &target;
    bindDefaultFramebuffer();
    randomUnits.emplace();
}

Renderer::~Renderer() {
    meshes.clear();
    registry.clear();
    randomUnits.reset();
    for (OffscreenTarget& target : offscreen) target = OffscreenTarget();
    // Mesa lets go of its own copies of what was deleted (texture views, compiled shaders)
    // only when it next validates its state, which a clear does: without one they would
    // stay allocated, unreachable, until the context goes. The frame goes last.
    glBindFramebuffer(GL_FRAMEBUFFER, frameTarget.drawFramebuffer());
    glClear(GL_COLOR_BUFFER_BIT);
}

int Renderer::createFramebuffer(int width, int height) {
    const int id = numFramebuffers++;
    ASSERT_AS("fb->id < maxFramebuffers", id < maxFramebuffers);
    OffscreenTarget& target = offscreen[id];
    target.framebuffer = FramebufferHandle::generate();
    Framebuffer& fb = framebuffers[id];
    fb.id = static_cast<uint8_t>(id);
    fb.width = width;
    fb.height = height;
    fb.aspect = static_cast<float>(width) / height;
    fb.glFramebuffer = target.framebuffer.get();
    bindFramebuffer(id);

    target.colour = TextureHandle::generate();
    glBindTexture(GL_TEXTURE_2D, target.colour.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    target.depth = TextureHandle::generate();
    glBindTexture(GL_TEXTURE_2D, target.depth.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target.colour.get(), 0);
    glFramebufferTexture(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, target.depth.get(), 0);
    ASSERT(glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE);
    return id;
}

uint32_t Renderer::targetTexture(int id) const {
    ASSERT(id > 0 && id < numFramebuffers);
    return offscreen[id].colour.get();
}

void Renderer::bindFramebuffer(int framebufferId) {
    ASSERT(framebufferId >= 0);
    ASSERT(framebufferId < this->numFramebuffers);
    current = &framebuffers[framebufferId];
    glBindFramebuffer(GL_FRAMEBUFFER, current->glFramebuffer);
    glViewport(current->x, current->y, current->width, current->height);
}

void Renderer::bindDefaultFramebuffer() {
    bindFramebuffer(0);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
}

RenderParams Renderer::computeRenderParams(const SceneView& view) {
    RenderParams params;
    params.cameraMatrix = view.camera.viewMatrix();
    params.projectionMatrix =
        view.projection != nullptr ? *view.projection : Mat4::perspective(current->aspect);
    collectLights(params, view.root, Mat4::identity());
    params.root = view.root;
    params.sky = view.sky;
    params.skyBrightness = view.skyBrightness;
    params.overlay = view.overlay;
    params.clearColour = view.clearColour;
    return params;
}

void Renderer::collectLights(RenderParams& params, const Node* node, const Mat4& parentMatrix) {
    const Mat4 world = parentMatrix * node->localMatrix();
    if (node->light != nullptr) {
        ASSERT(params.numLights < RenderParams::maxLights);
        LightParams& out = params.lights[params.numLights++];
        const Light& light = *node->light;
        out.position = parentMatrix.transform(node->position);
        out.direction = world.transform(light.direction);
        out.viewMatrix = projectorMatrix(world);
        out.colour = light.colour;
        out.ambient = light.ambient;
        out.projTexture = light.projTexture;
        out.projColour = light.projColour;
    }
    for (const Node* child : node->children) collectLights(params, child, world);
}

void Renderer::clearTarget(const Vec4& colour) {
    // glClear ignores the viewport: on a frame taller than the band, the scene's clear
    // colour would fill the bars above and below it too. They are cleared black instead.
    const bool bars = current == &framebuffers[0] && current->y > 0;
    if (bars) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(current->x, current->y, current->width, current->height);
    }
    glClearColor(colour.x, colour.y, colour.z, colour.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (bars) glDisable(GL_SCISSOR_TEST);
}

void Renderer::renderToTarget(int target, const SceneView& view) {
    bindFramebuffer(target);
    render(computeRenderParams(view));
    bindFramebuffer(0);
}

void Renderer::render(const RenderParams& params) {
    registry.build();
    stats = FrameStats();
    clearTarget(params.clearColour);

    currentObject = nullptr;
    currentMaterial = nullptr;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    drawNode(params, params.root, Mat4::identity(), true);
    const bool opaqueDrawn = stats.draws > 0;
    // The sky after the opaque pass rather than before it: it lies on the far plane, so
    // the depth test leaves it out wherever the opaque pass covered it, and the pixels
    // are the ones it would have drawn first and seen covered.
    if (params.sky != nullptr) drawSky(params);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // With nothing opaque drawn the depth buffer holds the far plane everywhere, and every
    // blended fragment passes the test: leaving it out spares a depth read per sample.
    if (!opaqueDrawn) glDisable(GL_DEPTH_TEST);
    drawNode(params, params.root, Mat4::identity(), false);
    glEnable(GL_DEPTH_TEST);

    glDepthMask(GL_TRUE);
    if (params.overlay != nullptr && !addsNothing(*params.overlay)) drawOverlay(params.overlay);
}

void Renderer::drawNode(const RenderParams& params, Node* node, const Mat4& parentMatrix,
                        bool opaque) {
    const Mat4 world = parentMatrix * node->localMatrix();
    const Object* o = node->object;
    if (o != nullptr && o->opaque == opaque) {
        GLMaterial* material = registry.get(o->materialId);
        GLProgram* prog = material->program;
        if (material != currentMaterial) useMaterial(params, material);
        uniformMat4(prog->u_objectPositionMatrix, world);
        GpuMesh& mesh = useObject(o, prog);
        if (material->drawMode != GL_POINTS) {
            mesh.bindTriangles();
            glDrawElements(material->drawMode, 3 * o->numTriangles, GL_UNSIGNED_SHORT, nullptr);
        } else if (opaque) {
            const std::vector<uint16_t>& order =
                pointOrder.nearestFirst(*o, params.cameraMatrix * world, &params.projectionMatrix);
            const int count = static_cast<int>(order.size());
            stats.uploadedBytes += mesh.bindPointOrder(order, count);
            glDrawElements(GL_POINTS, count, GL_UNSIGNED_SHORT, nullptr);
        } else {
            glDrawArrays(GL_POINTS, 0, o->numVertices);
        }
        ++stats.draws;
    }
    for (Node* child : node->children) drawNode(params, child, world, opaque);
}

void Renderer::useMaterial(const RenderParams& params, GLMaterial* material) {
    currentMaterial = material;
    // The next object's own uniforms go to this program.
    currentObject = nullptr;
    ++stats.materialChanges;
    GLProgram* prog = material->program;
    prog->use();
    uniformMat4(prog->u_projectionMatrix, params.projectionMatrix);
    uniformMat4(prog->u_cameraMatrix, params.cameraMatrix);

    // Light projections take the lowest texture units, material textures follow.
    int unit = uploadLights(params, prog);
    for (int i = 0; i < material->numTextures; ++i) {
        const Texture& texture = material->textures[i];
        const int32_t s_texture = prog->s_texture[texture.slot];
        ASSERT(s_texture >= 0);
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, texture.textureId);
        glUniform1i(s_texture, unit++);
    }
    if (prog->s_randomUnits >= 0) {
        randomUnits->bind();
        glUniform1i(prog->s_randomUnits, RandomUnits::unit);
    }

    const MaterialHandles& handles = prog->u_material;
    if (handles.flags >= 0) glUniform1i(handles.flags, material->numTextures > 0 ? 2 : 0);
    if (handles.diffuse >= 0) uniformVec3(handles.diffuse, material->diffuse);
    if (handles.specular >= 0) uniformVec3(handles.specular, material->specular);
    if (handles.specularExp >= 0) glUniform1f(handles.specularExp, material->specularExp);
}

int Renderer::uploadLights(const RenderParams& params, const GLProgram* prog) {
    int unit = 0;
    int i = 0;
    for (; i < GLProgram::maxLights && i < params.numLights && prog->u_light[i].position >= 0;
         ++i) {
        const LightHandles& u_light = prog->u_light[i];
        const LightParams& light = params.lights[i];
        ASSERT(u_light.direction >= 0);
        int flags = 1;
        uniformVec4(u_light.position, light.position);
        uniformVec4(u_light.direction, light.direction);
        if (u_light.viewMatrix >= 0) uniformMat4(u_light.viewMatrix, light.viewMatrix);
        uniformVec3(u_light.colour, light.colour);
        glUniform1f(u_light.ambient, light.ambient);
        if (light.projTexture != 0 && u_light.s_projTexture >= 0) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, light.projTexture);
            glUniform1i(u_light.s_projTexture, unit++);
            flags = 3;
        }
        uniformVec3(u_light.projColour, light.projColour);
        glUniform1i(u_light.flags, flags);
    }
    // A program keeps its uniforms between frames: switch off the slots this frame leaves
    // empty, or a light removed from the tree would go on shining.
    for (; i < GLProgram::maxLights; ++i)
        if (prog->u_light[i].flags >= 0) glUniform1i(prog->u_light[i].flags, 0);
    return unit;
}

GpuMesh& Renderer::meshOf(const Object& o) {
    int& slot = o.version.keeperSlot;
    if (slot < 0 || slot >= static_cast<int>(meshes.size()) || meshes[slot].object != &o) {
        slot = static_cast<int>(meshes.size());
        meshes.emplace_back(o);
    }
    return meshes[slot];
}

GpuMesh& Renderer::useObject(const Object* o, const GLProgram* prog) {
    GpuMesh& mesh = meshOf(*o);
    if (o == currentObject) return mesh;
    currentObject = o;
    ++stats.meshUpdates;
    stats.uploadedBytes += mesh.update();
    // A program reads only the arrays it declares; those it declares, the object must have.
    // The checks keep the wording they had when the arrays were pointers.
    ASSERT(prog->a_vertexPos >= 0);
    if (prog->a_vertexNormal >= 0) ASSERT_AS("o->normals != NULL", !o->normals.empty());
    if (prog->a_colour >= 0) ASSERT_AS("o->colours != NULL", !o->colours.empty());
    if (prog->u_meshSpaceTransform >= 0) {
        ASSERT_AS("o->meshSpaceTransform != NULL", o->meshSpaceTransform.has_value());
        uniformMat4(prog->u_meshSpaceTransform, *o->meshSpaceTransform);
    }
    if (prog->a_meshSpaceTransformOffset >= 0)
        ASSERT_AS("o->meshSpaceTransformOffsets != NULL", !o->meshSpaceTransformOffsets.empty());
    if (prog->u_meshParameters >= 0) uniformVec4(prog->u_meshParameters, o->parameters);
    return mesh;
}

void Renderer::drawSky(const RenderParams& params) {
    SkyBox* sky = params.sky;
    // Behind everything drawn so far, and writing no depth of its own.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // Multisampled like everything else: llvmpipe, with multisampling switched off, tests
    // the depth at the pixel's centre only, and where the opaque pass covered the centre of
    // an edge pixel the sky then left its other samples black, a dark fringe once resolved.
    sky->program->use();
    uniformMat4(sky->program->u_projectionMatrix, params.projectionMatrix.inverse());
    uniformMat4(sky->program->u_cameraMatrix, params.cameraMatrix.inverse());
    ASSERT(sky->mu_brightness >= 0);
    glUniform1f(sky->mu_brightness, params.skyBrightness);
    const int32_t s_texture = sky->program->s_texture[sky->slot];
    ASSERT(s_texture >= 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, sky->cubeTexture);
    glUniform1i(s_texture, 0);

    ASSERT(sky->program->a_vertexPos >= 0);
    GpuMesh& quad = meshOf(skyQuad);
    stats.uploadedBytes += quad.update();
    quad.bindTriangles();
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    glDepthFunc(GL_LESS);
    // The next draw must make its own program current and bind its own object.
    currentObject = nullptr;
    currentMaterial = nullptr;
}

bool Renderer::addsNothing(const Object& overlay) {
    // A pixel gets its colour times its alpha, each interpolated between the corners: the
    // product is zero all over only where one of the two is zero at every corner. A black
    // corner and a transparent one still add light between them.
    bool transparent = true, black = true;
    for (int i = 0; i < overlay.numVertices; ++i) {
        const Vec4 colour = overlay.colour(i);
        transparent = transparent && colour.w == 0;
        black = black && colour.x == 0 && colour.y == 0 && colour.z == 0;
    }
    return transparent || black;
}

void Renderer::drawOverlay(Object* overlay) {
    glDisable(GL_DEPTH_TEST);
    GLMaterial* material = registry.get(overlay->materialId);
    currentMaterial = material;
    currentObject = overlay;
    const GLProgram* prog = material->program;
    prog->use();
    ASSERT(prog->a_vertexPos >= 0);
    ASSERT(prog->a_colour >= 0);
    // Its first quad, whatever its material's primitive, and no uniform.
    GpuMesh& quad = meshOf(*overlay);
    stats.uploadedBytes += quad.update();
    quad.bindTriangles();
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    glEnable(GL_DEPTH_TEST);
}

Object createOverlay(MaterialRegistry& registry, float level) {
    Object o = createQuad(-1, -1, 1, 1, Vec4(level, level, level, level));
    o.opaque = false;
    o.materialId = registry.add(createOverlayMaterial(registry));
    return o;
}
