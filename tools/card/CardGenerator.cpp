// Writes data/telegraph1080.png, the picture card of the opening shot: a broadcast test
// card carrying the demo's name. Grey grid and castellated border, a large circle with
// colour bars, a band of diagonal bars, the title on black, grey steps and gratings, and
// a field of diamonds; quarter-ring targets in the corners and chevrons either side.
// The card is painted on glass: its grey grid cells and every black part except the title
// band are clear (alpha 0), and the card's program discards them, so the bright sky and
// the first cloud field (up and to the right, behind the corner target, the grid and the
// circle's diagonal bars) show through while the card fills the picture.
// The card's texture runs right to left on screen, so the picture is stored mirrored.

#include <stb_truetype.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "DataDir.h"
#include "Image.h"
#include "Rgb.h"

namespace {

constexpr int width = 1920, height = 1080;
constexpr float cx = width / 2.0f, cy = height / 2.0f;
constexpr float radius = 470.0f;

const Rgb white = hex(0xf2f2ef);
const Rgb black = hex(0x111213);
const Rgb grid = hex(0x6f7278);

// Classic bars, slightly softened: white, yellow, cyan, green, magenta, red, blue, black.
const Rgb bars[] = {hex(0xe8e8e8), hex(0xe6d632), hex(0x3ccbd8), hex(0x3cc24a),
                    hex(0xc64bbd), hex(0xd63a35), hex(0x2f47c4), hex(0x141414)};

float fract(float v) { return v - std::floor(v); }

Rgb insideCircle(float x, float y) {
    // x, y relative to the centre, y downwards.
    if (y < -250) {
        // Eight bars across the band's lower chord, so the outer ones are not lost to the
        // circle's curve.
        const float chord = 398.0f;
        if (std::fabs(x) > chord) return white;
        return bars[std::min(7, static_cast<int>((x + chord) / (2 * chord / 8)))];
    }
    if (y < -120) {
        // Bars at 45 degrees, like the wipe the clouds carry later.
        return fract((x + y) / 56.0f) < 0.5f ? black : white;
    }
    if (y < 120) return black;  // the title band; the title is drawn over it
    if (y < 250) {
        if (x < 0) {
            // Six grey steps.
            const int step =
                std::min(5, std::max(0, static_cast<int>((x + radius) / (radius / 6))));
            return Rgb(step / 5.0f * 0.92f + 0.04f);
        }
        // Gratings getting finer to the right.
        const float periods[] = {24, 14, 8, 4};
        const int block = std::min(3, static_cast<int>(x / (radius / 4)));
        return fract(x / periods[block]) < 0.5f ? black : white;
    }
    // A chessboard of diamonds.
    const float u = (x + y) / 46.0f, v = (x - y) / 46.0f;
    return (static_cast<int>(std::floor(u)) + static_cast<int>(std::floor(v))) % 2 == 0 ? white
                                                                                        : black;
}

Rgb background(float x, float y) {
    // Castellated border: alternating blocks along every edge.
    const float edge = 60.0f;
    if (x < edge || x >= width - edge || y < edge || y >= height - edge) {
        const int i =
            static_cast<int>(std::floor(x / 120.0f)) + static_cast<int>(std::floor(y / 120.0f));
        return i % 2 == 0 ? white : black;
    }
    // Corner targets.
    const float corners[4][2] = {
        {edge, edge}, {width - edge, edge}, {edge, height - edge}, {width - edge, height - edge}};
    for (const auto& c : corners) {
        const float r = std::hypot(x - c[0], y - c[1]);
        if (r < 300) return fract(r / 60.0f) < 0.5f ? white : black;
    }
    // Chevrons pointing at the circle from either side.
    const float dy = std::fabs(y - cy);
    if (dy < 110) {
        const float dx = std::fabs(x - cx);
        if (dx > radius + 40 && dx < radius + 330) {
            const float phase = (dx + dy * 0.9f) / 70.0f;
            return fract(phase) < 0.5f ? black : white;
        }
    }
    // The grey grid.
    const float gx = fract((x - cx) / 90.0f + 0.5f), gy = fract((y - cy) / 90.0f + 0.5f);
    if (gx < 0.04f || gy < 0.04f) return white;
    return grid;
}

// Black parts and the grey grid cells are clear glass.
bool isClear(const Rgb& c) {
    return (c.r == black.r && c.g == black.g && c.b == black.b) ||
           (c.r == grid.r && c.g == grid.g && c.b == grid.b);
}

bool inTitleBand(float x, float y) {
    return std::hypot(x - cx, y - cy) < radius && std::fabs(y - cy) < 120;
}

Rgb picture(float x, float y) {
    const float dx = x - cx, dy = y - cy;
    const float r = std::hypot(dx, dy);
    if (r < radius) {
        Rgb c = insideCircle(dx, dy);
        // Cross-hair through the centre, except in the title band.
        if ((std::fabs(dx) < 2 || std::fabs(dy) < 2) && std::fabs(dy) > 120)
            c = mix(c, hex(0xff3b30), 0.85f);
        return c;
    }
    if (r < radius + 8) return white;
    if (r < radius + 16) return black;
    return background(x, y);
}

// Adds the coverage of `text`, centred on x = centreX with its baseline at `baseline`,
// into `mask` (one float per pixel).
void drawText(std::vector<float>& mask, const stbtt_fontinfo& font, const std::string& text,
              float pixelHeight, float centreX, float baseline) {
    const float scale = stbtt_ScaleForPixelHeight(&font, pixelHeight);
    float advance = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        int aw, lsb;
        stbtt_GetCodepointHMetrics(&font, text[i], &aw, &lsb);
        advance += aw * scale;
        if (i + 1 < text.size())
            advance += scale * stbtt_GetCodepointKernAdvance(&font, text[i], text[i + 1]);
    }
    float pen = centreX - advance / 2;
    for (size_t i = 0; i < text.size(); ++i) {
        const int ch = text[i];
        const float shift = pen - std::floor(pen);
        int w, h, xoff, yoff;
        unsigned char* bitmap = stbtt_GetCodepointBitmapSubpixel(&font, scale, scale, shift, 0, ch,
                                                                 &w, &h, &xoff, &yoff);
        for (int j = 0; j < h; ++j)
            for (int k = 0; k < w; ++k) {
                const int px = static_cast<int>(std::floor(pen)) + xoff + k;
                const int py = static_cast<int>(baseline) + yoff + j;
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                float& m = mask[py * width + px];
                m = std::fmin(1.0f, m + bitmap[j * w + k] / 255.0f);
            }
        stbtt_FreeBitmap(bitmap, nullptr);
        int aw, lsb;
        stbtt_GetCodepointHMetrics(&font, ch, &aw, &lsb);
        pen += aw * scale;
        if (i + 1 < text.size())
            pen += scale * stbtt_GetCodepointKernAdvance(&font, ch, text[i + 1]);
    }
}

std::vector<unsigned char> readFile(const char* path) {
    std::vector<unsigned char> bytes;
    if (FILE* f = std::fopen(path, "rb")) {
        unsigned char buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.insert(bytes.end(), buffer, buffer + n);
        std::fclose(f);
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    const char* dataDir = dataDirArgument(argc, argv);
    if (!dataDir) return 2;
    const std::vector<unsigned char> fontFile = readFile(CARD_FONT);
    stbtt_fontinfo font;
    if (fontFile.empty() ||
        !stbtt_InitFont(&font, fontFile.data(), stbtt_GetFontOffsetForIndex(fontFile.data(), 0))) {
        std::fprintf(stderr, "could not read the font %s\n", CARD_FONT);
        return 1;
    }
    std::vector<float> title(width * height, 0.0f), small(width * height, 0.0f);
    drawText(title, font, "velkaro", 230, cx, cy + 62);

    constexpr int n = 3;  // samples per pixel along each axis
    Image image(width, height, 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Alpha is the share of painted samples; the colour is theirs alone, so clear
            // samples do not darken the edges of what stays.
            Rgb sum;
            int painted = 0;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    const float sx = x + (i + 0.5f) / n, sy = y + (j + 0.5f) / n;
                    const Rgb c = picture(sx, sy);
                    const bool clear = isClear(c) && !inTitleBand(sx, sy);
                    if (clear) continue;
                    sum += c;
                    ++painted;
                }
            Rgb c = painted > 0 ? sum * (1.0f / painted) : black;
            float alpha = painted / static_cast<float>(n * n);
            const float t = title[y * width + x];
            c = mix(c, white, t);
            alpha = mix(alpha, 1.0f, t);
            const float v[4] = {c.r, c.g, c.b, alpha};
            image.set(x, y, v);
        }
    image.flipHorizontally();
    return image.writePng(dataDir, "telegraph1080.png") ? 0 : 1;
}
