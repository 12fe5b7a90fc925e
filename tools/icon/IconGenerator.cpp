// Writes the desktop icon at each size asked for: the round middle of the picture card
// (data/telegraph1080.png), its colour bars and the title, on the card's white, clear
// outside the circle. The card is stored mirrored for its texture; the icon reads the
// right way round.
// Usage: icon <card.png> <output dir> <size>...; writes <output dir>/<N>x<N>/apps/velkaro.png.

#include <stb_image.h>
#include <stb_image_resize.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Image.h"
#include "Rgb.h"

namespace {

// The card's circle (centre and radius in card pixels, as tools/card draws it), out to the
// outer edge of its white rim.
constexpr float centreX = 960, centreY = 540, circleRadius = 478;
// The card's white: the glass shows it where the card is clear.
const Rgb paper = hex(0xf2f2ef);

// The circle at the card's own resolution, mirrored back, on the white, with an edge a
// pixel wide that the downscaling turns into a smooth one at every size.
Image master(const unsigned char* card, int cardWidth) {
    const int side = static_cast<int>(2 * circleRadius);
    const int left = static_cast<int>(centreX - circleRadius);
    const int top = static_cast<int>(centreY - circleRadius);
    Image icon(side, side, 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int cardX = cardWidth - 1 - (left + x);
            const unsigned char* p = card + (static_cast<size_t>(top + y) * cardWidth + cardX) * 4;
            const Rgb shown = mix(paper, Rgb(p[0], p[1], p[2]) * (1 / 255.0f), p[3] / 255.0f);
            const float r = std::hypot(x + 0.5f - circleRadius, y + 0.5f - circleRadius);
            const float colour[4] = {shown.r, shown.g, shown.b, circleRadius - r + 0.5f};
            icon.set(x, y, colour);
        }
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <card.png> <output dir> <size>...\n", argv[0]);
        return 1;
    }
    int width = 0, height = 0, channels = 0;
    unsigned char* card = stbi_load(argv[1], &width, &height, &channels, 4);
    if (card == nullptr || width != 1920 || height != 1080) {
        std::fprintf(stderr, "%s: not the 1920x1080 picture card\n", argv[1]);
        return 1;
    }
    const Image big = master(card, width);
    stbi_image_free(card);
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        Image icon(size, size, 4);
        // Colours are averaged in linear light, weighted by their coverage (alpha).
        stbir_resize_uint8_srgb(big.data.data(), big.width, big.height, 0, icon.data.data(), size,
                                size, 0, 4, 3, 0);
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        if (!icon.writePng(argv[2], name + "/apps/velkaro.png")) return 1;
    }
    return 0;
}
