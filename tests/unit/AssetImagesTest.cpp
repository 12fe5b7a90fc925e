// The picture files as the program decodes them: the card, the cube-corner texture and
// the six sky faces.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

struct Decoded {
    int width = 0, height = 0, comp = 0;
    unsigned char* pixels = nullptr;  // RGBA, as the program requests

    explicit Decoded(const std::string& path) {
        pixels = stbi_load(path.c_str(), &width, &height, &comp, 4);
    }
    ~Decoded() { stbi_image_free(pixels); }
    Decoded(const Decoded&) = delete;
    Decoded& operator=(const Decoded&) = delete;

    const unsigned char* at(int x, int y) const { return pixels + (y * width + x) * 4; }
};

// The share of pixels in a rectangle whose alpha is below one half: what the card's
// program discards.
double clearShare(const Decoded& image, int x0, int y0, int x1, int y1) {
    long clear = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) clear += image.at(x, y)[3] < 128;
    return static_cast<double>(clear) / ((x1 - x0) * (y1 - y0));
}

TEST(AssetImages, PictureCardFillsA1080pFrameWithClearPartsWhereTheFirstCloudIs) {
    Decoded card("data/telegraph1080.png");
    ASSERT_TRUE(card.pixels != nullptr);
    EXPECT_EQ(1920, card.width);
    EXPECT_EQ(1080, card.height);
    EXPECT_EQ(4, card.comp);
    // Stored mirrored: the file's top left is the top right on screen, where field 1 is.
    EXPECT_GT(clearShare(card, 0, 0, 960, 400), 0.3);
    // The title band in the middle stays a picture.
    EXPECT_EQ(clearShare(card, 760, 500, 1160, 580), 0.0);
}

TEST(AssetImages, CubeCornerTextureIsLightWhereTheArmsAre) {
    Decoded kp("data/kp.png");
    ASSERT_TRUE(kp.pixels != nullptr);
    EXPECT_GE(kp.width, 256);
    EXPECT_EQ(kp.width, kp.height);
    // Mean brightness over the texture-coordinate bands the shape uses (a plus sign 3/16
    // wide through the centre): light tones carry the beat colours.
    double sum = 0;
    long count = 0;
    for (int y = 0; y < kp.height; ++y)
        for (int x = 0; x < kp.width; ++x) {
            const float u = (x + 0.5f) / kp.width - 0.5f, v = (y + 0.5f) / kp.height - 0.5f;
            if (std::fabs(u) > 3 / 32.0f && std::fabs(v) > 3 / 32.0f) continue;
            const unsigned char* p = kp.at(x, y);
            sum += (p[0] + p[1] + p[2]) / (3 * 255.0);
            ++count;
        }
    EXPECT_GT(sum / count, 0.6);
}

TEST(AssetImages, CubeCornerTextureIsPrefilteredForItsDistantShapes) {
    // Without mip-maps, a far shape samples one texel in four; a hard edge between ink and
    // paper (some 170 levels) then shimmers, so no two neighbouring texels differ by more
    // than a softened edge does.
    Decoded kp("data/kp.png");
    ASSERT_TRUE(kp.pixels != nullptr);
    int steepest = 0;
    for (int y = 0; y + 1 < kp.height; ++y)
        for (int x = 0; x + 1 < kp.width; ++x)
            for (int c = 0; c < 3; ++c) {
                const int here = kp.at(x, y)[c];
                steepest = std::max({steepest, std::abs(here - kp.at(x + 1, y)[c]),
                                     std::abs(here - kp.at(x, y + 1)[c])});
            }
    EXPECT_LE(steepest, 60);
}

// Direction of the centre of face pixel (col, row) under the GL cube-map layout, for the
// faces the sky loader uploads as +Y, -Y, +X, -X, +Z, -Z.
void faceDirection(const std::string& face, float s, float t, float d[3]) {
    const float sc = 2 * s - 1, tc = 2 * t - 1;
    if (face == "top") {
        d[0] = sc;
        d[1] = 1;
        d[2] = tc;
    }
    if (face == "bottom") {
        d[0] = sc;
        d[1] = -1;
        d[2] = -tc;
    }
    if (face == "right") {
        d[0] = 1;
        d[1] = -tc;
        d[2] = -sc;
    }
    if (face == "left") {
        d[0] = -1;
        d[1] = -tc;
        d[2] = sc;
    }
    if (face == "back") {
        d[0] = sc;
        d[1] = -tc;
        d[2] = 1;
    }
    if (face == "front") {
        d[0] = -sc;
        d[1] = -tc;
        d[2] = -1;
    }
}

TEST(AssetImages, SkyFacesShareOneSizeAndMeetWithoutSeams) {
    const std::string faces[] = {"top", "bottom", "left", "right", "front", "back"};
    int size = 0;
    for (const std::string& face : faces) {
        Decoded img("data/clear-sky/" + face + ".png");
        ASSERT_TRUE(img.pixels != nullptr) << face;
        EXPECT_EQ(img.width, img.height) << face;
        EXPECT_GE(img.width, 512) << face;
        if (size == 0) size = img.width;
        EXPECT_EQ(size, img.width) << face;
    }
    // Along every cube edge, the last pixel of one face and the first of its neighbour
    // look in nearly the same direction and must show nearly the same colour. Walk each
    // face's border, find the neighbouring face's pixel for the direction just across it
    // and compare.
    Decoded* decoded[6];
    for (int f = 0; f < 6; ++f) decoded[f] = new Decoded("data/clear-sky/" + faces[f] + ".png");
    int worst = 0;
    for (int f = 0; f < 6; ++f)
        for (int i = 0; i < size; i += 7)
            for (int side = 0; side < 4; ++side) {
                const int col = side == 0 ? 0 : side == 1 ? size - 1 : i;
                const int row = side == 2 ? 0 : side == 3 ? size - 1 : i;
                float d[3] = {0, 0, 0};
                // Step half a pixel past the border to land on the neighbouring face.
                const float s = (col + 0.5f + (side == 0 ? -1 : side == 1 ? 1 : 0)) / size;
                const float t = (row + 0.5f + (side == 2 ? -1 : side == 3 ? 1 : 0)) / size;
                faceDirection(faces[f], s, t, d);
                // Pick the face of the major axis and its pixel, as GL does.
                const float ax = std::fabs(d[0]), ay = std::fabs(d[1]), az = std::fabs(d[2]);
                int g;
                float sc, tc, ma;
                if (ax >= ay && ax >= az) {
                    ma = ax;
                    g = d[0] > 0 ? 3 : 2;
                    sc = d[0] > 0 ? -d[2] : d[2];
                    tc = -d[1];
                } else if (ay >= az) {
                    ma = ay;
                    g = d[1] > 0 ? 0 : 1;
                    sc = d[0];
                    tc = d[1] > 0 ? d[2] : -d[2];
                } else {
                    ma = az;
                    g = d[2] > 0 ? 5 : 4;
                    sc = d[2] > 0 ? d[0] : -d[0];
                    tc = -d[1];
                }
                const int ncol = std::min(size - 1, static_cast<int>((sc / ma + 1) / 2 * size));
                const int nrow = std::min(size - 1, static_cast<int>((tc / ma + 1) / 2 * size));
                const unsigned char* a = decoded[f]->at(col, row);
                const unsigned char* b = decoded[g]->at(ncol, nrow);
                for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a[c] - b[c]));
            }
    for (Decoded* d : decoded) delete d;
    // Neighbours across an edge differ by a step or two; a face swapped or turned
    // differs by dozens.
    EXPECT_LE(worst, 8);
}

}  // namespace
