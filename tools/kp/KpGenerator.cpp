// Writes data/kp.png, the texture of the lattice scene's cube-corner shapes. Their texture
// coordinates form a plus sign: two bands 3/16 wide crossing at (0.5, 0.5), each half-band
// being one arm of an L-shaped face, and the bands' centre lines being the folds where
// two faces meet. The pattern follows that layout: chevrons along every arm pointing away
// from the corner, a dark rim along the arms' outer edges, a bar at every arm's tip and a
// target on the corner itself, all in light tones so the beat colours read through.

#include <cmath>
#include <cstdio>

#include "DataDir.h"
#include "Image.h"
#include "Rgb.h"

namespace {

constexpr int size = 512;
constexpr float halfBand = 3.0f / 32.0f;  // arm width in texture units

const Rgb paper = hex(0xf4f1ea);
const Rgb stripe = hex(0xcfc9be);
const Rgb ink = hex(0x4a4640);
const Rgb unused = hex(0xdedad2);

// Colour at texture coordinate (u, v); v = 0 is the image's top row.
Rgb pattern(float u, float v) {
    const float du = std::fabs(u - 0.5f), dv = std::fabs(v - 0.5f);
    const bool inBandH = dv <= halfBand, inBandV = du <= halfBand;
    if (!inBandH && !inBandV) return unused;

    // The corner target: rings around the point where the three faces meet.
    const float r = std::sqrt(du * du + dv * dv);
    if (du <= halfBand && dv <= halfBand) {
        if (r < 0.028f) return ink;
        if (r < 0.045f) return paper;
        if (r < 0.062f) return ink;
        if (r < halfBand * 0.92f) return stripe;
        return paper;
    }

    // Along an arm: s from the corner square outwards (0..1 to the tip), a across the
    // arm from the fold (0) to the outer edge (1).
    const float along = inBandH ? du : dv;
    const float across = (inBandH ? dv : du) / halfBand;
    const float s = (along - halfBand) / (0.5f - halfBand);
    if (across > 0.86f) return ink;  // rim
    if (s > 0.93f) return ink;       // tip bar
    if (s > 0.89f) return paper;
    // Chevrons: bands whose phase grows along the arm and towards the rim, so their
    // points lag on the fold line and the chevrons point away from the corner.
    const float phase = s * 9.0f + across * 0.55f;
    const float f = phase - std::floor(phase);
    if (f < 0.42f) return stripe;
    if (f < 0.5f) return ink;
    return paper;
}

}  // namespace

int main(int argc, char** argv) {
    const char* dataDir = dataDirArgument(argc, argv);
    if (!dataDir) return 2;
    // Four by four samples per pixel for clean edges.
    constexpr int n = 4;
    Image image(size, size, 3);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Rgb sum;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i)
                    sum += pattern((x + (i + 0.5f) / n) / size, (y + (j + 0.5f) / n) / size);
            sum = sum * (1.0f / (n * n));
            const float c[3] = {sum.r, sum.g, sum.b};
            image.set(x, y, c);
        }
    return image.writePng(dataDir, "kp.png") ? 0 : 1;
}
