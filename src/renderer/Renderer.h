#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "gl/GLHandle.h"
#include "gl/MaterialRegistry.h"
#include "object/Object.h"
#include "renderer/DepthOrder.h"
#include "renderer/FrameTarget.h"
#include "renderer/Framebuffer.h"
#include "renderer/GpuMesh.h"
#include "renderer/RandomUnits.h"
#include "renderer/RenderParams.h"
#include "util/DataFolder.h"

struct GLMaterial;
struct GLProgram;
struct Node;
struct SceneView;

// Draws what a scene describes for one frame: clear, an opaque pass over the node tree, the
// sky wherever that left the background, an additive pass over the tree, then the
// overlay (left out when it adds nothing). Opaque point clouds are drawn nearest first. With
// nothing opaque drawn, the additive pass runs without the depth test. Every frame is drawn
// into the renderer's own frame (FrameTarget), multisampled when asked, and resolved once:
// the capture reads that frame and the window shows it.
// After render(): blending on (additive), depth writes on, depth test on, culling off.
//
// The renderer owns every GL object the demo draws with, and deletes them all when it goes
// (before the context): the frame, the off-screen targets, the material registry (programs
// and textures), and a GPU copy of every object it has drawn (GpuMesh), made on its first
// draw and uploaded again only where the object says it changed.
class Renderer {
public:
    static constexpr int maxFramebuffers = 4;

    // A frame of width x height pixels with `samples` samples per pixel (0, 2, 4 or 8; see
    // FrameTarget). Target 0 is the 16:9 letterbox band across it; it becomes current. The
    // materials read their shader files and pictures inside `data`.
    Renderer(int width, int height, int samples, DataFolder data = DataFolder());
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A new off-screen target of the given size, drawing into a linear-filtered RGBA
    // texture (targetTexture) with a depth texture of its own. The new target stays bound.
    int createFramebuffer(int width, int height);
    // The colour texture of off-screen target `id`.
    uint32_t targetTexture(int id) const;
    // Makes target `id` current: binds it and sets its viewport.
    void bindFramebuffer(int id);
    // Binds target 0, the frame's band, and restores culling (counter-clockwise front
    // faces) and the depth test with GL_LESS.
    void bindDefaultFramebuffer();

    RenderParams computeRenderParams(const SceneView& view);
    // Draws one frame into the current target. Builds whatever the registry holds unbuilt
    // first.
    void render(const RenderParams& params);
    // Draws `view` into off-screen target `target`, as a projector's picture; target 0 is
    // current again afterwards.
    void renderToTarget(int target, const SceneView& view);

    // What the last render() did; lets tests see the caching without a GL debugger.
    struct FrameStats {
        int meshUpdates = 0;       // objects whose GPU copy was checked, and uploaded where changed
        int materialChanges = 0;   // programs made current with their uniforms
        int draws = 0;             // node draws in the two passes
        size_t uploadedBytes = 0;  // array and index data handed to GL
    };

    const FrameStats& frameStats() const { return stats; }

    // The frame that target 0 draws into: resolved, read back and shown from here.
    FrameTarget& frame() { return frameTarget; }
    MaterialRegistry& materials() { return registry; }

    // The bound target, and the aspect ratio of its default projection.
    const Framebuffer& currentTarget() const { return *current; }
    float aspect() const { return current->aspect; }

private:
    // An off-screen target and the textures it draws into.
    struct OffscreenTarget {
        FramebufferHandle framebuffer;
        TextureHandle colour;
        TextureHandle depth;
    };

    void collectLights(RenderParams& params, const Node* node, const Mat4& parentMatrix);
    void drawNode(const RenderParams& params, Node* node, const Mat4& parentMatrix, bool opaque);
    void useMaterial(const RenderParams& params, GLMaterial* material);
    int uploadLights(const RenderParams& params, const GLProgram* prog);
    // Makes `o` the object drawn: its GPU copy current and bound, its uniforms set.
    GpuMesh& useObject(const Object* o, const GLProgram* prog);
    // The GPU copy of `o`, made on its first draw.
    GpuMesh& meshOf(const Object& o);
    // Clears the current target to `colour` and its depth (the frame's bars black).
    void clearTarget(const Vec4& colour);
    void drawSky(const RenderParams& params);
    void drawOverlay(Object* overlay);
    // The overlay is blended additively, weighted by its alpha: with every corner
    // transparent, or every corner black, it adds nothing, and drawing it would blend every
    // sample of the picture for nothing.
    static bool addsNothing(const Object& overlay);

    FrameTarget frameTarget;
    MaterialRegistry registry;
    std::vector<GpuMesh> meshes;
    Object skyQuad;  // the clip-space quad the sky is drawn on
    const Object* currentObject = nullptr;
    GLMaterial* currentMaterial = nullptr;
    Framebuffer framebuffers[maxFramebuffers];
    OffscreenTarget offscreen[maxFramebuffers];  // target 0 is the frame's
    uint8_t numFramebuffers = 0;
    Framebuffer* current = nullptr;
    FrameStats stats;
    DepthOrder pointOrder;  // opaque point clouds are drawn nearest first
    // For the programs that draw from the random source themselves; an optional only so that
    // the destructor can let it go before the last clear.
    std::optional<RandomUnits> randomUnits;
};

// The full-screen quad used as SceneView.overlay: clip-space corners, colours
// (level, level, level, level) and the overlay material, added to `registry`. Drawn with
// additive blending, a colour (v, v, v, v) adds v * v to every pixel.
Object createOverlay(MaterialRegistry& registry, float level);
