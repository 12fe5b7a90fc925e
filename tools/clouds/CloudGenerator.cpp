// Writes the layer images of the three cloud fields. Each field is a 3D density made of a
// few ellipsoidal lumps roughened by warped noise; layer k is the slice at height k. The
// opening scene samples every layer on its cloud grid (scene/clouds/CloudGrid.h) and turns
// every sample that is opaque enough into a glowing cube, so each field's density threshold is
// tuned to stay within its particle budget on exactly that grid.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "DataDir.h"
#include "Image.h"
#include "Noise.h"
#include "Shaping.h"
#include "scene/clouds/CloudGrid.h"

namespace {

constexpr int layerSize = CloudGrid::layerSize;
constexpr float gridWidth = CloudGrid::width, gridDepth = CloudGrid::depth;
// The scene's vertex count is 16-bit: 36 vertices per cube allow 1820 cubes.
constexpr int maxParticles = 1820;

struct Lump {
    float x, y, z;     // centre in grid units (y = layer height)
    float rx, ry, rz;  // radii
};

// A cumulus cell: a column of billows rising from the field's base to `top`, narrowing
// and leaning as it climbs, with smaller billows bulging from its flanks.
struct Cell {
    float x, z;    // foot of the column
    float radius;  // at the foot, in grid units
    float top;     // height of the highest billow's crown
};

struct Field {
    int number;
    int layers;
    float base;  // height of the flat cloud base
    int budget;  // particles to aim for, at most maxParticles
    int seed;
    Lump deck;  // the broad, flat body the cells rise from
    std::vector<Cell> cells;
};

// Field 1 ends the opening flight with the camera inside its footprint, looking up and
// towards +x, -z: a towering cumulus rises in that corner over a broad, ragged base.
// Field 2 (turned half round by the scene) is a row of heaps of different heights, field 3
// a low, wide bank with a few domes.
// The layer count of each field comes from the build, which lists the files it expects.
constexpr int fieldLayers[] = {CLOUD_FIELD_LAYERS};

// Field 1's budget is the tightest: the second scene takes over the cubes its final camera
// sees, about a third of the field, and builds its screen (286 cubes) and front wall from
// them, which fit together only for 286 to 429 cubes. 1230 leaves about 400 in view.
const Field fields[] = {
    {1,
     fieldLayers[0],
     0.8f,
     1230,
     11,
     {7.2f, 1.6f, 5.0f, 7.6f, 1.5f, 5.0f},
     {{11.8f, 2.8f, 3.1f, 15.0f},
      {8.2f, 6.6f, 2.8f, 7.5f},
      {4.2f, 5.2f, 3.0f, 5.2f},
      {13.2f, 7.6f, 1.9f, 6.0f},
      {6.8f, 2.4f, 2.3f, 4.6f},
      {1.9f, 7.8f, 1.7f, 3.6f}}},
    {2,
     fieldLayers[1],
     0.9f,
     1550,
     23,
     {7.5f, 1.7f, 5.0f, 7.6f, 1.4f, 4.4f},
     {{2.2f, 5.2f, 2.2f, 5.0f},
      {5.6f, 4.0f, 2.5f, 7.2f},
      {9.2f, 5.8f, 2.7f, 9.8f},
      {12.6f, 4.6f, 2.2f, 6.0f},
      {7.4f, 7.8f, 1.6f, 4.2f}}},
    {3,
     fieldLayers[2],
     0.85f,
     1500,
     37,
     {7.5f, 1.8f, 5.0f, 7.8f, 1.6f, 5.2f},
     {{3.0f, 3.6f, 2.4f, 5.0f},
      {7.2f, 6.0f, 2.9f, 7.8f},
      {11.0f, 4.0f, 2.7f, 6.2f},
      {13.6f, 7.4f, 1.5f, 4.2f},
      {5.2f, 1.6f, 1.6f, 3.8f}}},
};

// A small deterministic generator for the billows' placement.
class Lcg {
public:
    explicit Lcg(unsigned seed) : state(seed * 2654435761u + 1) {}
    float next() {  // 0..1
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0f;
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }

private:
    unsigned state;
};

std::vector<Lump> billows(const Field& field) {
    std::vector<Lump> lumps{field.deck};
    Lcg random(field.seed);
    for (const Cell& cell : field.cells) {
        const float r = cell.radius;
        const int count =
            std::max(2, static_cast<int>(std::ceil((cell.top - field.base) / (r * 0.9f))));
        const float lean = random.range(-0.5f, 0.5f), leanZ = random.range(-0.4f, 0.4f);
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / (count - 1);
            const float radius = r * (1.0f - 0.5f * t);
            const float y = mix(field.base + r * 0.75f, cell.top - radius * 0.8f, t);
            const float x = cell.x + lean * r * t + random.range(-0.25f, 0.25f) * radius;
            const float z = cell.z + leanZ * r * t + random.range(-0.25f, 0.25f) * radius;
            lumps.push_back({x, y, z, radius, radius * 0.85f, radius});
            // Flank billows.
            const int flanks = i + 1 < count ? 2 : 0;
            for (int f = 0; f < flanks; ++f) {
                const float angle = random.range(0.0f, 6.2831853f);
                const float fr = radius * random.range(0.45f, 0.65f);
                lumps.push_back({x + std::cos(angle) * radius * 0.85f,
                                 y + random.range(-0.2f, 0.5f) * radius,
                                 z + std::sin(angle) * radius * 0.85f, fr, fr * 0.85f, fr});
            }
        }
    }
    return lumps;
}

class FieldShape {
public:
    // Evaluates the field's density on a coarse lattice (every `coarse` pixels), which is
    // smooth enough to interpolate, and adds one fine octave per pixel for crisp edges.
    explicit FieldShape(const Field& field)
        : field(field), lumps(billows(field)), noise(field.seed) {
        const int n = layerSize / coarse + 1;
        std::vector<float> lattice(static_cast<size_t>(n) * n);
        // One layer more than the field has: the top layer's shading looks at it.
        for (int k = 1; k <= field.layers + 1; ++k) {
            for (int r = 0; r < n; ++r)
                for (int c = 0; c < n; ++c) {
                    const Pixel p = pixelCoordinates(c * coarse, r * coarse);
                    lattice[r * n + c] = density(p.x, static_cast<float>(k), p.z);
                }
            std::vector<float> layer(static_cast<size_t>(layerSize) * layerSize);
            for (int row = 0; row < layerSize; ++row)
                for (int col = 0; col < layerSize; ++col) {
                    const int r = row / coarse, c = col / coarse;
                    const float fr = static_cast<float>(row % coarse) / coarse,
                                fc = static_cast<float>(col % coarse) / coarse;
                    const float top = mix(lattice[r * n + c], lattice[r * n + c + 1], fc);
                    const float bottom =
                        mix(lattice[(r + 1) * n + c], lattice[(r + 1) * n + c + 1], fc);
                    const Pixel p = pixelCoordinates(col, row);
                    const float detail = noise.at(p.x * 1.9f, k * 1.3f + 40.0f, p.z * 1.9f);
                    layer[row * layerSize + col] = mix(top, bottom, fr) + 0.09f * detail;
                }
            layers.push_back(std::move(layer));
        }
    }

    float alpha(int k, int col, int row, float bias) const {
        return smoothstep(0.0f, 0.42f, raw(k, col, row) - bias) * 0.95f;
    }

    // Sunlit tops, darker bellies where the layer above is dense, and thin edges a little
    // brighter (light passes through them).
    float grey(int k, int col, int row, float bias) const {
        const float a = alpha(k, col, row, bias) / 0.95f;
        const float shade = smoothstep(0.35f, -0.25f, raw(k + 1, col, row) - bias);
        const float height = static_cast<float>(k) / field.layers;
        const float g = 0.42f + 0.38f * shade + 0.2f * height + 0.12f * (1.0f - a);
        return clamp01(g * (0.93f + 0.07f * std::sin(raw(k, col, row) * 9.0f)));
    }

    // The number of cubes the scene makes from this field at a given bias, on its grid.
    int particles(float bias) const {
        int count = 0;
        for (int k = 1; k <= field.layers; ++k)
            CloudGrid::forEachSample([&](float x, float z) {
                const int row = CloudGrid::row(z, layerSize), col = CloudGrid::column(x, layerSize);
                if (toByte(alpha(k, col, row, bias)) / 255.0f >= CloudGrid::minAlpha) ++count;
            });
        return count;
    }

    const Field& field;

private:
    static constexpr int coarse = 4;

    struct Pixel {
        float x, z;
    };
    static Pixel pixelCoordinates(int col, int row) {
        return {col * gridWidth / layerSize, row * gridDepth / layerSize};
    }

    float raw(int k, int col, int row) const { return layers[k - 1][row * layerSize + col]; }

    // Density at a point in grid units: positive inside, with noise eating the edges.
    float density(float x, float y, float z) const {
        float shape = -1.0f;
        for (const Lump& l : lumps) {
            const float dx = (x - l.x) / l.rx, dy = (y - l.y) / l.ry, dz = (z - l.z) / l.rz;
            const float v = 1.0f - (dx * dx + dy * dy + dz * dz);
            // A soft maximum merges neighbouring lumps without creases.
            const float gap = std::fabs(shape - v);
            shape = std::fmax(shape, v) + 0.12f * std::exp(-gap * 6.0f);
        }
        // Domain warp first, so that the noise makes billows rather than speckle.
        const float wx = noise.fbm(x * 0.18f, y * 0.25f, z * 0.18f + 11.0f, 3);
        const float wz = noise.fbm(x * 0.18f + 5.0f, y * 0.25f, z * 0.18f, 3);
        const float n =
            noise.fbm(x * 0.32f + wx * 1.5f, y * 0.42f, z * 0.32f + wz * 1.5f, 4, 0.55f);
        // Flat underside, as cumulus have.
        const float baseCut = smoothstep(field.base - 0.5f, field.base + 0.3f, y);
        return (shape + 0.7f * n) * baseCut - (1.0f - baseCut);
    }

    std::vector<Lump> lumps;
    Noise noise;
    std::vector<std::vector<float>> layers;  // raw density per pixel, layer 1 first
};

// The smallest bias (within 0.005) that keeps the field within its budget.
float tuneBias(const FieldShape& shape) {
    float lo = -0.5f, hi = 1.0f;
    while (hi - lo > 0.005f) {
        const float mid = 0.5f * (lo + hi);
        (shape.particles(mid) > shape.field.budget ? lo : hi) = mid;
    }
    return hi;
}

}  // namespace

int main(int argc, char** argv) {
    const char* dataDir = dataDirArgument(argc, argv);
    if (!dataDir) return 2;
    for (const Field& field : fields) {
        const FieldShape shape(field);
        const float bias = tuneBias(shape);
        const int count = shape.particles(bias);
        if (count > maxParticles) {
            std::fprintf(stderr, "field %d has %d particles\n", field.number, count);
            return 1;
        }
        std::printf("cloud field %d: %d layers, %d particles\n", field.number, field.layers, count);
        for (int k = 1; k <= field.layers; ++k) {
            Image image(layerSize, layerSize, 2);
            for (int row = 0; row < layerSize; ++row)
                for (int col = 0; col < layerSize; ++col) {
                    const float v[2] = {shape.grey(k, col, row, bias),
                                        shape.alpha(k, col, row, bias)};
                    image.set(col, row, v);
                }
            const std::string name =
                "clouds/" + std::to_string(field.number) + "/layer" + std::to_string(k) + ".png";
            if (!image.writePng(dataDir, name)) return 1;
        }
    }
    return 0;
}
