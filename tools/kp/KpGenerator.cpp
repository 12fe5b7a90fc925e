// Writes data/kp.png, the texture of the lattice scene's cube-corner shapes. Their texture
// coordinates form a plus sign: two bands 3/16 wide crossing at (0.5, 0.5), each half-band
// being one arm of an L-shaped face, and the bands' centre lines being the folds where
// two faces meet. The pattern follows that layout: chevrons along every arm pointing away
// from the corner, a dark rim along the arms' outer edges, a bar at every arm's tip and a
// dot on the corner itself, all in light tones so the beat colours read through.
//
// The lattice has no mip-maps, and once the camera has pulled back an arm is about 11
// pixels wide at 640 x 360 (four texels to a pixel), narrower where a face turns away.
// So every line is at least 15 texels wide, the chevrons are few (four to an arm), and
// the whole picture is blurred by a texel and a half: edges stay soft when the texture is
// sampled sparsely instead of breaking into stair-steps, and still look crisp close up.

#include <cmath>
#include <cstdio>
#include <vector>

#include "DataDir.h"
#include "Image.h"
#include "Rgb.h"

namespace {

constexpr int size = 512;
constexpr float halfBand = 3.0f / 32.0f;  // arm width in texture units

const Rgb paper = hex(0xf4f1ea);
const Rgb stripe = hex(0xcfc9be);
const Rgb shade = hex(0x948e84);  // the chevrons: a mid tone, so the faces stay light
const Rgb ink = hex(0x4a4640);

// Colour at texture coordinate (u, v); v = 0 is the image's top row.
Rgb pattern(float u, float v) {
    const float du = std::fabs(u - 0.5f), dv = std::fabs(v - 0.5f);
    const bool inBandH = dv <= halfBand, inBandV = du <= halfBand;
    // Unused by the shapes; ink like the rims, so that the blur does not lighten them.
    if (!inBandH && !inBandV) return ink;

    // The corner: a dot where the three faces meet, ringed with paper.
    const float r = std::sqrt(du * du + dv * dv);
    if (du <= halfBand && dv <= halfBand) {
        if (r < 0.03f) return ink;
        if (r < 0.056f) return paper;
        return stripe;
    }

    // Along an arm: s from the corner square outwards (0..1 to the tip), a across the
    // arm from the fold (0) to the outer edge (1).
    const float along = inBandH ? du : dv;
    const float across = (inBandH ? dv : du) / halfBand;
    const float s = (along - halfBand) / (0.5f - halfBand);
    if (across > 0.78f) return ink;  // rim
    if (s > 0.9f) return ink;        // tip bar
    if (s > 0.84f) return paper;
    // Chevrons: bands whose phase grows along the arm and towards the rim, so their
    // points lag on the fold line and the chevrons point away from the corner.
    const float phase = s * 4.0f + across * 0.3f;
    const float f = phase - std::floor(phase);
    if (f < 0.35f) return stripe;
    if (f < 0.65f) return shade;
    return paper;
}

// A separable Gaussian blur of standard deviation `sigma` texels, clamped at the borders.
std::vector<Rgb> blur(const std::vector<Rgb>& image, float sigma) {
    const int radius = static_cast<int>(std::ceil(3 * sigma));
    std::vector<float> weights(2 * radius + 1);
    float total = 0;
    for (int i = -radius; i <= radius; ++i)
        total += weights[i + radius] = std::exp(-i * i / (2 * sigma * sigma));
    for (float& w : weights) w /= total;
    auto pass = [&](const std::vector<Rgb>& in, int dx, int dy) {
        std::vector<Rgb> out(in.size());
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                Rgb sum;
                for (int i = -radius; i <= radius; ++i) {
                    const int sx = std::min(size - 1, std::max(0, x + i * dx));
                    const int sy = std::min(size - 1, std::max(0, y + i * dy));
                    sum += in[sy * size + sx] * weights[i + radius];
                }
                out[y * size + x] = sum;
            }
        return out;
    };
    return pass(pass(image, 1, 0), 0, 1);
}

}  // namespace

int main(int argc, char** argv) {
    const char* dataDir = dataDirArgument(argc, argv);
    if (!dataDir) return 2;
    // Four by four samples per pixel, then the blur.
    constexpr int n = 4;
    std::vector<Rgb> sharp(size * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Rgb sum;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i)
                    sum += pattern((x + (i + 0.5f) / n) / size, (y + (j + 0.5f) / n) / size);
            sharp[y * size + x] = sum * (1.0f / (n * n));
        }
    const std::vector<Rgb> soft = blur(sharp, 1.5f);
    Image image(size, size, 3);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Rgb& c = soft[y * size + x];
            const float v[3] = {c.r, c.g, c.b};
            image.set(x, y, v);
        }
    return image.writePng(dataDir, "kp.png") ? 0 : 1;
}
