#pragma once

#include <cstdint>

class MaterialRegistry;
struct GLProgram;
struct ImageData;
struct Node;
struct NodeGroup;
struct Object;
struct Texture;
struct TTF;

// Builds text as one textured quad per visible character. Every glyph gets its own
// texture (white, coverage in alpha) and its own material in `materials`, drawn with
// `program` in the additive pass, so scenes can move, turn and scale letters one by one.
// Nothing touches GL: the registry uploads the glyphs when it builds.
struct TextBuilder {
    MaterialRegistry* materials = nullptr;
    TTF* font = nullptr;
    GLProgram* program = nullptr;  // samples the glyph at s_texture<slot>
    uint8_t slot = 0;              // reserved with program->addTexture() before init()
    int32_t pixelHeight = 0;       // the height `font` was opened with

    // A text node with one glyph child per non-space character, in text order, each
    // centred on its own node. One unit of `size` is `pixelHeight` font pixels; a space
    // advances size / 4. The text starts at x = 0 on the baseline y = 0.
    NodeGroup buildText(const char* text, float size);
    Texture createGlyphTexture(ImageData glyph);
    Object createGlyphQuad(const Texture& texture, float left, float top, float right,
                           float bottom);
};

// Moves every glyph quad's centre into its node's position, so each letter turns and
// scales about its own centre while looking the same.
void centreGlyphs(Node* textNode);
