// The credits' font: the font check, then every character the credit texts use
// rasterised and advanced with kerning, as TextBuilder::buildText does. The credits open
// the font at 256 pixels; 32 gives the same code paths at an eighth of the cost per side,
// so the fuzzer tries many more fonts in the same time.

#include "FuzzInput.h"
#include "gl/Texture.h"
#include "text/TTF.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzOne([&] {
        const std::string path = scratchPath("font.ttf");
        writeFile(path, data, size);
        TTF font(path.c_str(), 32);
        // Each letter of "velkaro", "a demo for", "lumenfest 2015", "music:", "orvane",
        // "kelmit", "code:" and "pryx" once, in pairs that kern.
        const char* text = "velkarodmfunst2015i:cypx";
        for (const char* c = text; *c; ++c) {
            if (*c == ' ') continue;
            int width = 0, height = 0, xoff = 0, yoff = 0;
            unsigned char* pixels = font.glyphPixels(*c, width, height, xoff, yoff);
            readAll(pixels, static_cast<size_t>(width) * height * 4);
            font.advance(*c, static_cast<unsigned char>(c[1]));
            // The glyph's texture, GL name aside: its checks reject an empty glyph.
            Texture texture("char", pixels, width, height, 1);
            delete[] pixels;
        }
    });
}
