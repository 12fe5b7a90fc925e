#pragma once

#include <cstdint>
#include <functional>

#include "renderer/DepthOrder.h"
#include "renderer/FrameTarget.h"
#include "renderer/Framebuffer.h"
#include "renderer/RenderParams.h"

struct GLMaterial;
struct GLProgram;
struct Node;
struct Object;
struct SceneView;

// Draws what a scene describes for one frame: clear, an opaque pass over the node tree, the
// sky wherever that left the background, an additive pass over the tree, then the
// overlay (left out when it adds nothing). Opaque point clouds are drawn nearest first. With
// nothing opaque drawn, the additive pass runs without the depth test. Objects own no GPU
// memory; their arrays are streamed into six shared buffers whenever the object being drawn
// changes. Every frame is drawn into the renderer's own frame (FrameTarget), multisampled
// when asked, and resolved once: the capture reads that frame and the window shows it.
// After render(): blending on (additive), depth writes on, depth test on, culling off.
class Renderer {
public:
    static constexpr int maxFramebuffers = 4;

    // A frame of width x height pixels with `samples` samples per pixel (0, 2, 4 or 8; see
    // FrameTarget). Target 0 is the 16:9 letterbox band across it; it becomes current.
    Renderer(int width, int height, int samples);

    // A new off-screen target of the given size; `attach` creates and attaches its
    // textures to the bound GL_FRAMEBUFFER. The new target stays bound.
    int createFramebuffer(int width, int height, std::function<void()> attach);
    // Makes target `id` current: binds it and sets its viewport.
    void bindFramebuffer(int id);
    // Binds target 0, the frame's band, and restores culling (counter-clockwise front
    // faces) and the depth test with GL_LESS.
    void bindDefaultFramebuffer();

    RenderParams computeRenderParams(const SceneView& view);
    // Draws one frame into the current target.
    void render(const RenderParams& params);
    // Draws `view` into off-screen target `target`, as a projector's picture; target 0 is
    // current again afterwards.
    void renderToTarget(int target, const SceneView& view);

    // What the last render() did; lets tests see the caching without a GL debugger.
    struct FrameStats {
        int arrayUploads = 0;     // objects whose arrays were streamed
        int materialChanges = 0;  // programs made current with their uniforms
        int draws = 0;            // node draws in the two passes
    };

    const FrameStats& frameStats() const { return stats; }

    // The frame that target 0 draws into: resolved, read back and shown from here.
    FrameTarget& frame() { return frameTarget; }

    // The bound target, and the aspect ratio of its default projection.
    const Framebuffer& currentTarget() const { return *current; }
    float aspect() const { return current->aspect; }

private:
    void collectLights(RenderParams& params, const Node* node, const Mat4& parentMatrix);
    void drawNode(const RenderParams& params, Node* node, const Mat4& parentMatrix, bool opaque);
    void useMaterial(const RenderParams& params, GLMaterial* material);
    int uploadLights(const RenderParams& params, const GLProgram* prog);
    void uploadArrays(Object* o, const GLProgram* prog);
    // Clears the current target to `colour` and its depth (the frame's bars black).
    void clearTarget(const Vec4& colour);
    void drawSky(const RenderParams& params);
    void drawOverlay(Object* overlay);
    // The overlay is blended additively, weighted by its alpha: with every corner
    // transparent, or every corner black, it adds nothing, and drawing it would blend every
    // sample of the picture for nothing.
    static bool addsNothing(const Object& overlay);

    // Streams `count` vertices of `components` floats into buffer `buffer` and points the
    // attribute at `location` to it.
    void streamAttribute(int buffer, int location, const float* data, int count, int components);
    void streamIndices(const uint16_t* indices, int count);
    // Turns off every attribute array a previous draw enabled, so that no stale, possibly
    // shorter array is read by the next draw.
    void disableAttributeArrays();

    FrameTarget frameTarget;
    Object* currentObject = nullptr;
    GLMaterial* currentMaterial = nullptr;
    uint32_t buffers[6] = {};  // positions, indices, normals, colours, texCoords, offsets
    Framebuffer framebuffers[maxFramebuffers];
    uint8_t numFramebuffers = 0;
    Framebuffer* current = nullptr;
    FrameStats stats;
    uint32_t vertexArray = 0;
    uint32_t enabledArrays = 0;  // bit per attribute location
    DepthOrder pointOrder;       // opaque point clouds are drawn nearest first
};

// The full-screen quad used as SceneView.overlay: clip-space corners, colours
// (level, level, level, level) and the registered overlay material. Drawn with additive
// blending, a colour (v, v, v, v) adds v * v to every pixel.
Object createOverlay(float level);
