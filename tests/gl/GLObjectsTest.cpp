// Every GL object the demo makes has an owner that deletes it, asked of GL itself: the names
// GL answers for while the demo lives, it no longer answers for once the demo is gone.
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "demo/Demo.h"
#include "gl/MaterialRegistry.h"
#include "renderer/GlyphAtlas.h"
#include "renderer/OverlayText.h"
#include "renderer/Renderer.h"
#include "support/CapturedStdout.h"
#include "support/DemoFrames.h"
#include "text/GlyphAtlasFont.h"

namespace {

// Names are handed out from 1 upward; the demo makes some hundreds.
constexpr GLuint highestName = 4096;

struct Kind {
    const char* name;
    GLboolean (*is)(GLuint);
};

// The kinds of object the demo makes. glIsShader also answers for a shader deleted but
// still attached to a program: it goes with the program.
std::vector<Kind> kinds() {
    return {{"texture", glIsTexture},
            {"buffer", glIsBuffer},
            {"vertex array", glIsVertexArray},
            {"framebuffer", glIsFramebuffer},
            {"renderbuffer", glIsRenderbuffer},
            {"program", glIsProgram},
            {"shader", glIsShader}};
}

// Every name GL says is an object of each kind.
std::map<std::string, std::vector<GLuint>> living() {
    std::map<std::string, std::vector<GLuint>> names;
    for (const Kind& kind : kinds())
        for (GLuint name = 1; name <= highestName; ++name)
            if (kind.is(name)) names[kind.name].push_back(name);
    return names;
}

class GLObjects : public GLTest {};

TEST_F(GLObjects, EveryObjectTheDemoMadeIsDeletedWithItsOwner) {
    const auto before = living();
    {
        CapturedStdout quiet;
        DemoFrames frames(128, 72, false, 4);
        // A frame of each scene, so that every kind of object is made, the projector targets
        // and the point cloud's order included.
        for (double t : {2.0, 40.0, 70.0, 100.0}) frames.draw(t);
        // The studio's text over the frame, and its reload of shaders that changed.
        GlyphAtlas atlas;
        rasteriseGlyphAtlas("data/font/Akashi.ttf", 12, atlas);
        OverlayText text(atlas, frames.renderer->materials());
        const float white[4] = {1, 1, 1, 1};
        text.draw(frames.renderer->frame(), "0.000 s", white);
        const size_t programs = living()["program"].size();
        const auto reload =
            frames.renderer->materials().reloadPrograms({"glsl/Colour.fragment.glsl"});
        ASSERT_FALSE(reload.rebuilt.empty());
        ASSERT_TRUE(reload.failed.empty());
        EXPECT_EQ(living()["program"].size(), programs) << "each program rebuilt replaces one";
        frames.draw(101.0);

        auto during = living();
        for (const Kind& kind : kinds())
            EXPECT_GT(during[kind.name].size(),
                      before.count(kind.name) ? before.at(kind.name).size() : 0)
                << "the demo makes " << kind.name << "s";
    }
    EXPECT_EQ(living(), before) << "what the demo made outlived it";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
