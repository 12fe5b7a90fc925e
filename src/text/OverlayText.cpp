/*
 * Draws text over the screen from its own glyph atlas, which is built at construction and uploaded
 * as a texture alongside a shader program, vertex array and buffer. draw lays the text out in
 * pixels twice: first to measure the lines, then to place the letters. It queues a translucent
 * band and the letters as quads in one vertex list, uploads that list and draws it in a single
 * call with alpha blending, then puts back the GL state it changed.
 */
#include "text/OverlayText.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "gl/GLProgram.h"
#include "gl/MaterialFactory.h"
#include "image/ImageData.h"
#include "text/TTF.h"

namespace {

constexpr int floatsPerVertex = 10;  // position 4, texture coordinate 2, colour 4
constexpr float bandColour[4] = {0, 0, 0, 0.6f};
constexpr int margin = 4;  // pixels between the band's edge and the letters

}  // namespace

OverlayText::OverlayText(const char* fontPath, int pixelHeight) {
    TTF font(fontPath, pixelHeight);
    // One row of glyphs after a 2x2 solid block, each with a pixel of air around it.
    std::vector<ImageData> pictures;
    std::vector<int> xoffs, yoffs;
    // The row layout is 4 pixels for the solid block and its border, then each glyph plus 2.
    int atlasWidth = 4, atlasHeight = 4;
    for (int code = firstCode; code <= lastCode; ++code) {
        int xoff = 0, yoff = 0;
        pictures.push_back(font.glyphPixels(code, xoff, yoff));
        xoffs.push_back(xoff);
        yoffs.push_back(yoff);
        atlasWidth += pictures.back().width + 2;
        atlasHeight = std::max(atlasHeight, pictures.back().height + 2);
    }
    std::vector<unsigned char> pixels(static_cast<size_t>(atlasWidth) * atlasHeight * 4, 0);
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 3; ++x) std::fill_n(&pixels[(y * atlasWidth + x) * 4], 4, 255);
    // This points at the centre of the solid block and becomes the band's texture coordinate.
    solid[0] = 2.0f / atlasWidth;
    solid[1] = 2.0f / atlasHeight;
    int left = 4;
    for (int i = 0; i <= lastCode - firstCode; ++i) {
        const ImageData& picture = pictures[i];
        for (int y = 0; y < picture.height; ++y)
            std::copy_n(&picture.pixels[y * picture.width * 4], picture.width * 4,
                        &pixels[((y + 1) * atlasWidth + left + 1) * 4]);
        Glyph& glyph = glyphs[i];
        glyph.u0 = static_cast<float>(left + 1) / atlasWidth;
        glyph.v0 = 1.0f / atlasHeight;
        glyph.u1 = static_cast<float>(left + 1 + picture.width) / atlasWidth;
        glyph.v1 = static_cast<float>(1 + picture.height) / atlasHeight;
        glyph.xoff = xoffs[i];
        glyph.yoff = yoffs[i];
        glyph.width = picture.width;
        glyph.height = picture.height;
        glyph.advance = static_cast<int>(std::lround(font.advance(firstCode + i, 0) * font.scale));
        left += picture.width + 2;
    }
    ascent = font.baseline;
    lineHeight = pixelHeight + pixelHeight / 4;
    atlas = uploadRgbaTexture(pixels.data(), atlasWidth, atlasHeight);

    std::unique_ptr<GLProgram> made =
        loadProgram("glsl/OverlayText.vertex.glsl", "glsl/OverlayText.fragment.glsl");
    made->addTexture();
    program = initProgramOrExit(std::move(made));

    GLint previous = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previous);
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &buffer);
    glBindVertexArray(static_cast<GLuint>(previous));
}

OverlayText::~OverlayText() {
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteTextures(1, &atlas);
}

void OverlayText::quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                       float v1, const float colour[4], int width, int height) {
    // Pixels from the top-left corner to clip space.
    const auto cx = [width](float x) { return 2 * x / width - 1; };
    const auto cy = [height](float y) { return 1 - 2 * y / height; };
    // The two triangles share the (x0,y0)-(x1,y1) diagonal; culling is off when they are drawn, so
    // their winding does not matter.
    const float corners[6][4] = {{x0, y0, u0, v0}, {x0, y1, u0, v1}, {x1, y1, u1, v1},
                                 {x0, y0, u0, v0}, {x1, y1, u1, v1}, {x1, y0, u1, v0}};
    for (const float* c : corners) {
        const float vertex[floatsPerVertex] = {cx(c[0]), cy(c[1]), 0,         1,         c[2],
                                               c[3],     colour[0], colour[1], colour[2], colour[3]};
        vertices.insert(vertices.end(), vertex, vertex + floatsPerVertex);
    }
}

void OverlayText::draw(const char* text, int width, int height, const float colour[4],
                       int firstLine) {
    vertices.clear();
    // The band behind each line, then the letters.
    int line = firstLine, x = margin, widest = 0;
    // Runs once with place false to find the last line and the widest x, then with place true to
    // queue quads. Both passes start from the same line and x, so they wrap at the same
    // characters.
    const auto letters = [&](bool place) {
        line = firstLine;
        x = margin;
        for (const char* c = text; *c != '\0'; ++c) {
            // A line breaks at '\n', or before a character once x passes width - margin -
            // lineHeight (with width 800 and lineHeight 25, that is x > 771). A wrapped character
            // is still drawn, on the new line.
            if (*c == '\n' || x > width - margin - lineHeight) {
                widest = std::max(widest, x);
                ++line;
                x = margin;
                if (*c == '\n') continue;
            }
            const int code = *c >= firstCode && *c <= lastCode ? *c : '?';
            const Glyph& g = glyphs[code - firstCode];
            // The glyph's top is the line's baseline, margin + line·lineHeight + ascent, shifted
            // by the glyph's yoff.
            const float top = static_cast<float>(margin + line * lineHeight + ascent + g.yoff);
            if (place && g.width > 0)
                quad(static_cast<float>(x + g.xoff), top, static_cast<float>(x + g.xoff + g.width),
                     top + g.height, g.u0, g.v0, g.u1, g.v1, colour, width, height);
            x += g.advance;
        }
        widest = std::max(widest, x);
    };
    letters(false);
    // The band reaches from a margin above the first line to a margin below the last and is queued
    // before the letters, so with blending and no depth test the letters land on top of it. Every
    // corner samples the solid block.
    quad(0, static_cast<float>(firstLine * lineHeight),
         static_cast<float>(std::min(widest + margin, width)),
         static_cast<float>((line + 1) * lineHeight + 2 * margin), solid[0], solid[1], solid[0],
         solid[1], bandColour, width, height);
    letters(true);

    // The blend, depth and cull switches, the vertex array binding and the RGB blend factors are
    // saved here and restored after the draw.
    GLint previousArray = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousArray);
    const GLboolean blend = glIsEnabled(GL_BLEND), depth = glIsEnabled(GL_DEPTH_TEST),
                    cull = glIsEnabled(GL_CULL_FACE);
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program->use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas);
    glUniform1i(program->s_texture[0], 0);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STREAM_DRAW);
    const GLsizei stride = floatsPerVertex * sizeof(float);
    const struct {
        GLint location, size, offset;
    } attributes[] = {{program->a_vertexPos, 4, 0},
                      {program->a_texCoord, 2, 4},
                      {program->a_colour, 4, 6}};
    for (const auto& a : attributes) {
        // An attribute the program lacks has a negative location and is skipped.
        if (a.location < 0) continue;
        glEnableVertexAttribArray(static_cast<GLuint>(a.location));
        glVertexAttribPointer(static_cast<GLuint>(a.location), a.size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(a.offset * sizeof(float)));
    }
    // There are six vertices per quad: the band, plus one quad for each glyph with a non-zero
    // width.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / floatsPerVertex));

    glBindVertexArray(static_cast<GLuint>(previousArray));
    glBlendFunc(static_cast<GLenum>(source), static_cast<GLenum>(destination));
    if (!blend) glDisable(GL_BLEND);
    if (depth) glEnable(GL_DEPTH_TEST);
    if (cull) glEnable(GL_CULL_FACE);
}
