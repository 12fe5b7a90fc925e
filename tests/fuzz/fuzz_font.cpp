// The credits' font: the font check, then every character the credit texts use
// rasterised and advanced with kerning, as TextBuilder::buildText does. The credits open
// the font at 256 pixels; 32 gives the same code paths at an eighth of the cost per side,
// so the fuzzer tries many more fonts in the same time.

#include <memory>
#include <string>

#include "FuzzInput.h"
#include "gl/Texture.h"
#include "text/TTF.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzOne([&] {
        const std::string path = scratchPath("font.ttf");
        writeFile(path, data, size);
        TTF font(path.c_str(), 32);
        // The demo keeps its one font for the run; the fuzzer opens thousands.
        const std::unique_ptr<unsigned char[]> bytes(font.fontInfo.data);
        // Each letter of "velkaro", "a demo for", "lumenfest 2015", "music:", "orvane",
        // "kelmit", "code:" and "pryx" once, each kerned against the next.
        const char* text = "velkarodmfunst2015i:cypx";
        for (const char* c = text; *c; ++c) {
            int width = 0, height = 0, xoff = 0, yoff = 0;
            const std::unique_ptr<unsigned char[]> pixels(
                font.glyphPixels(*c, width, height, xoff, yoff));
            readAll(pixels.get(), static_cast<size_t>(width) * height * 4);
            font.advance(*c, static_cast<unsigned char>(c[1]));
            // The glyph's texture, GL name aside: its checks refuse an empty glyph.
            Texture texture("char", pixels.get(), width, height, 1);
        }
    });
}
