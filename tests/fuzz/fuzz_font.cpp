// The credits' font: the font check, then every character the credit texts use
// rasterised and advanced with kerning, as TextBuilder::buildText does. The credits open
// the font at 256 pixels; 32 gives the same code paths at an eighth of the cost per side,
// so the fuzzer tries many more fonts in the same time.

#include <string>
#include <utility>

#include "FuzzInput.h"
#include "gl/MaterialFactory.h"
#include "image/ImageData.h"
#include "text/TTF.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzOne([&] {
        const std::string path = scratchPath("font.ttf");
        writeFile(path, data, size);
        TTF font(path.c_str(), 32);
        // Each letter of "velkaro", "a demo for", "lumenfest 2015", "music:", "orvane",
        // "kelmit", "code:" and "pryx" once, each kerned against the next.
        const char* text = "velkarodmfunst2015i:cypx";
        for (const char* c = text; *c; ++c) {
            int xoff = 0, yoff = 0;
            ImageData glyph = font.glyphPixels(*c, xoff, yoff);
            readAll(glyph.pixels.data(), glyph.pixels.size());
            font.advance(*c, static_cast<unsigned char>(c[1]));
            // The glyph's texture, which waits for an upload that is not fuzzed: its checks
            // refuse an empty glyph.
            createTexture("char", std::move(glyph), TextureEdge::transparentBorder);
        }
    });
}
