// Writes the six faces of the sky cube map: a clear evening sky with a warm sun low in the
// +x quarter, thin cirrus catching its light, and a hazy dark band below the horizon.
// The opening scene shows it at twice its brightness, so nothing but the sun itself is
// brighter than half scale.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "DataDir.h"
#include "Image.h"
#include "Noise.h"
#include "Rgb.h"
#include "Vec3.h"

namespace {

constexpr int faceSize = 1024;

const Vec3 sunDir = Vec3(0.9f, 0.085f, -0.36f).normalised();

struct Face {
    const char* name;
    // Direction of face pixel (sc, tc), both -1..1, following the GL cube-map layout:
    // row 0 of the image is t = 0.
    Vec3 (*direction)(float sc, float tc);
};

// The face table of the sky loader: top +Y, bottom -Y, right +X, left -X, back +Z, front -Z.
const Face faces[] = {
    {"top", [](float s, float t) { return Vec3(s, 1, t); }},
    {"bottom", [](float s, float t) { return Vec3(s, -1, -t); }},
    {"right", [](float s, float t) { return Vec3(1, -t, -s); }},
    {"left", [](float s, float t) { return Vec3(-1, -t, s); }},
    {"back", [](float s, float t) { return Vec3(s, -t, 1); }},
    {"front", [](float s, float t) { return Vec3(-s, -t, -1); }},
};

const Noise cirrusNoise(7);

// Hash of a pixel for a dither of under one step, which hides banding in the gradients
// (the opening scene doubles them).
float dither(uint32_t x, uint32_t y, uint32_t face) {
    uint32_t h = x * 374761393u + y * 668265263u + face * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffff) / 65535.0f - 0.5f;
}

Rgb skyColour(const Vec3& d) {
    const float y = d.y;
    const float cosSun = d.dot(sunDir);
    const float angle = std::acos(std::fmin(1.0f, cosSun));
    // How much of the horizon glow this direction sees: strongest towards the sun.
    const float towardsSun = std::pow(clamp01(0.5f + 0.5f * cosSun), 3.0f);

    const Rgb zenith = hex(0x19386f);
    const Rgb upper = hex(0x3a5f8e);
    const Rgb horizonCool = hex(0x8193a3);
    const Rgb horizonWarm = hex(0xa9836a);
    const Rgb horizon = mix(horizonCool, horizonWarm, towardsSun);

    Rgb c;
    if (y >= 0) {
        const float e = std::asin(std::fmin(1.0f, y));  // elevation
        const float low = std::exp(-e / 0.12f);         // haze hugging the horizon
        c = mix(zenith, upper, std::exp(-e / 0.55f));
        c = mix(c, horizon, low);
    } else {
        // Below the horizon: the haze deepens quickly into a dark sea-blue.
        const float e = std::asin(std::fmax(-1.0f, y));
        c = mix(hex(0x1e2a36), horizon, std::exp(e / 0.05f));
    }

    // Cirrus on a flat layer high above: streaks stretched along the wind, lit warm
    // towards the sun and pale violet away from it.
    if (y > 0.01f) {
        const float k = 1.0f / (y + 0.08f);
        const float u = d.x * k, v = d.z * k;
        const float wu = u * 0.8f + v * 0.6f, wv = -u * 0.6f + v * 0.8f;
        float n = cirrusNoise.fbm(wu * 0.35f, wv * 2.2f, 3.1f, 5, 0.55f);
        n += 0.35f * cirrusNoise.fbm(wu * 1.7f + n, wv * 6.0f, 8.7f, 3);
        const float cover = smoothstep(0.12f, 0.55f, n) * smoothstep(0.02f, 0.2f, y) *
                            (1.0f - 0.6f * smoothstep(0.6f, 1.0f, y));
        const Rgb lit = mix(hex(0x8a86a0), hex(0xe0a070), towardsSun);
        c = mix(c, lit, cover * 0.55f);
    }

    // The sun: a wide warm glow, a tighter bright halo and the disc.
    c += hex(0xd06a2a) * (0.22f * std::exp(-angle / 0.35f));
    c += hex(0xffb070) * (0.35f * std::exp(-angle / 0.06f));
    if (angle < 0.014f) c = c + Rgb(1.0f, 0.93f, 0.8f) * smoothstep(0.014f, 0.010f, angle) * 2.0f;
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    const char* dataDir = dataDirArgument(argc, argv);
    if (!dataDir) return 2;
    for (uint32_t f = 0; f < 6; ++f) {
        Image image(faceSize, faceSize, 3);
        for (int row = 0; row < faceSize; ++row) {
            const float tc = 2.0f * (row + 0.5f) / faceSize - 1.0f;
            for (int col = 0; col < faceSize; ++col) {
                const float sc = 2.0f * (col + 0.5f) / faceSize - 1.0f;
                const Rgb c = skyColour(faces[f].direction(sc, tc).normalised());
                const float d = dither(col, row, f) / 255.0f;
                const float v[3] = {c.r + d, c.g + d, c.b + d};
                image.set(col, row, v);
            }
        }
        if (!image.writePng(dataDir, std::string("clear-sky/") + faces[f].name + ".png")) return 1;
    }
    return 0;
}
