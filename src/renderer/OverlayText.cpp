/*
 * Draws text on a translucent band over a frame's resolved picture in a single GL draw. The
 * constructor uploads the atlas picture once as a texture and builds the program. `draw` lays out
 * the glyphs and the band in pixels on the CPU, turns each into two clip-space triangles through
 * `quad`, and sends the whole vertex list at once. Around that draw it saves and restores the
 * vertex array binding, the blend function, and the blend, depth and cull switches.
 */
#include "renderer/OverlayText.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "gl/GLProgram.h"
#include "gl/MaterialFactory.h"
#include "gl/MaterialRegistry.h"
#include "renderer/FrameTarget.h"

namespace {

constexpr int floatsPerVertex = 10;  // position 4, texture coordinate 2, colour 4
constexpr float bandColour[4] = {0, 0, 0, 0.6f};
constexpr int margin = 4;  // pixels between the band's edge and the letters

}  // namespace

OverlayText::OverlayText(const GlyphAtlas& glyphs, MaterialRegistry& registry)
    : atlas(glyphs),
      texture(uploadTexture(atlas.picture)),
      vertexArray(VertexArrayHandle::generate()),
      buffer(BufferHandle::generate()) {
    // `atlas` is declared before `texture`, so the copy is made and uploaded before this empties
    // its picture; only the GPU copy is kept.
    atlas.picture = ImageData();
    // Built now, and kept by the registry so that a change to its shaders reloads it too.
    program = loadProgram(registry, "glsl/Overlay.vertex.glsl", "glsl/OverlayText.fragment.glsl");
    program->addTexture();
    buildProgramOrExit(*program);
}

OverlayText::~OverlayText() = default;

void OverlayText::quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                       float v1, const float colour[4], int width, int height) {
    // Pixels from the top-left corner to clip space.
    const auto cx = [width](float x) { return 2 * x / width - 1; };
    const auto cy = [height](float y) { return 1 - 2 * y / height; };
    // Two triangles on the (x0, y0)-(x1, y1) diagonal: six vertices of ten floats, so each call
    // appends 60 floats.
    const float corners[6][4] = {{x0, y0, u0, v0}, {x0, y1, u0, v1}, {x1, y1, u1, v1},
                                 {x0, y0, u0, v0}, {x1, y1, u1, v1}, {x1, y0, u1, v0}};
    for (const float* c : corners) {
        const float vertex[floatsPerVertex] = {
            cx(c[0]), cy(c[1]), 0, 1, c[2], c[3], colour[0], colour[1], colour[2], colour[3]};
        vertices.insert(vertices.end(), vertex, vertex + floatsPerVertex);
    }
}

int OverlayText::draw(const FrameTarget& frame, const char* text, const float colour[4],
                      int firstLine) {
    const int width = frame.width, height = frame.height;
    const int lineHeight = atlas.lineHeight;
    vertices.clear();
    // The band behind each line, then the letters.
    int line = firstLine, x = margin, widest = 0;
    // Runs twice. The measuring pass only sets widest and the last line for the band. Only the
    // second pass appends letters, so the band comes first in the buffer and the letters blend
    // over it.
    const auto letters = [&](bool place) {
        line = firstLine;
        x = margin;
        for (const char* c = text; *c != '\0'; ++c) {
            // A line wraps once x passes width - margin - lineHeight, with lineHeight standing in
            // for a glyph's width. With width 640, margin 4 and lineHeight 16, that is past 620.
            // The character that wraps starts the new line; a newline is consumed.
            if (*c == '\n' || x > width - margin - lineHeight) {
                widest = std::max(widest, x);
                ++line;
                x = margin;
                if (*c == '\n') continue;
            }
            // Characters outside the atlas's code range are drawn as '?'.
            const bool known = *c >= GlyphAtlas::firstCode && *c <= GlyphAtlas::lastCode;
            const GlyphAtlas::Glyph& g = atlas.glyphs[(known ? *c : '?') - GlyphAtlas::firstCode];
            const float top =
                static_cast<float>(margin + line * lineHeight + atlas.ascent + g.yoff);
            if (place && g.width > 0)
                quad(static_cast<float>(x + g.xoff), top, static_cast<float>(x + g.xoff + g.width),
                     top + g.height, g.u0, g.v0, g.u1, g.v1, colour, width, height);
            x += g.advance;
        }
        widest = std::max(widest, x);
    };
    letters(false);
    // The band runs from the top of firstLine to the bottom of the last line plus two margins, and
    // every corner samples the one coordinate `solid`. Two lines from firstLine 0 with lineHeight
    // 16 leave line at 1, giving a band 0 to 40 pixels tall. Empty text still gets one line's
    // band.
    quad(0, static_cast<float>(firstLine * lineHeight),
         static_cast<float>(std::min(widest + margin, width)),
         static_cast<float>((line + 1) * lineHeight + 2 * margin), atlas.solid[0], atlas.solid[1],
         atlas.solid[0], atlas.solid[1], bandColour, width, height);
    letters(true);

    // The state changed below is read first, so it can be put back after the draw.
    GLint previousArray = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousArray);
    const GLboolean blend = glIsEnabled(GL_BLEND), depth = glIsEnabled(GL_DEPTH_TEST),
                    cull = glIsEnabled(GL_CULL_FACE);
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame.resolvedFramebuffer());
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program->use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glUniform1i(program->s_texture[0], 0);
    glBindVertexArray(vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, buffer.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STREAM_DRAW);
    const GLsizei stride = floatsPerVertex * sizeof(float);
    const struct {
        GLint location, size, offset;
    } attributes[] = {
        {program->a_vertexPos, 4, 0}, {program->a_texCoord, 2, 4}, {program->a_colour, 4, 6}};
    for (const auto& a : attributes) {
        // An attribute the program does not use has location -1 and is skipped.
        if (a.location < 0) continue;
        glEnableVertexAttribArray(static_cast<GLuint>(a.location));
        glVertexAttribPointer(static_cast<GLuint>(a.location), a.size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(a.offset * sizeof(float)));
    }
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / floatsPerVertex));

    glBindVertexArray(static_cast<GLuint>(previousArray));
    glBlendFunc(static_cast<GLenum>(source), static_cast<GLenum>(destination));
    if (!blend) glDisable(GL_BLEND);
    if (depth) glEnable(GL_DEPTH_TEST);
    if (cull) glEnable(GL_CULL_FACE);
    // The line after the last one drawn, so a following call with this as firstLine continues
    // below.
    return line + 1;
}
