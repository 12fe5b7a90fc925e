/*
 * Checks a rendered frame against a stored PNG reference at reduced size. cells averages each
 * shrink-by-shrink block into one RGB cell, top row first. When updating is on, matches writes
 * those cells as the new reference; otherwise it loads the stored file and passes when both the
 * mean difference and the share of badly off cells are small.
 */
#include "support/ReferenceImage.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

// Passing limits: a mean absolute difference over all cell channels of at most 2 levels, and at
// most 2% of cells whose worst channel is off by more than 24.
constexpr double maxMeanLevels = 2;
constexpr int farLevels = 24;
constexpr double maxFarShare = 0.02;

}  // namespace

bool ReferenceImage::updating() {
    const char* update = std::getenv("VELKARO_UPDATE_REFERENCES");
    // Off when the variable is unset, empty, or starts with '0', so "01" also counts as off.
    return update != nullptr && *update != '\0' && *update != '0';
}

std::vector<uint8_t> ReferenceImage::cells(const Image& image) {
    // Integer division drops edge pixels: a width that is not a multiple of shrink loses its last
    // width % shrink columns.
    const int w = image.width / shrink, h = image.height / shrink;
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < shrink; ++dy)
                    for (int dx = 0; dx < shrink; ++dx)
                        sum += image.at(x * shrink + dx, y * shrink + dy)[c];
                // GL's row 0 is the bottom.
                out[3 * ((h - 1 - y) * w + x) + c] =
                    static_cast<uint8_t>((sum + shrink * shrink / 2) / (shrink * shrink));
            }
    return out;
}

::testing::AssertionResult ReferenceImage::matches(const Image& image, const std::string& path) {
    const std::vector<uint8_t> seen = cells(image);
    if (updating()) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        if (writePng(path, image.width / shrink, image.height / shrink, 3, seen.data()))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "could not write " << path;
    }
    int w = 0, h = 0, channels = 0;
    // Asking for 3 channels makes stb convert a grey or RGBA reference to RGB.
    uint8_t* stored = stbi_load(path.c_str(), &w, &h, &channels, 3);
    if (stored == nullptr)
        return ::testing::AssertionFailure()
               << "no reference " << path << " (write it with VELKARO_UPDATE_REFERENCES=1)";
    if (static_cast<size_t>(w) * h * 3 != seen.size()) {
        stbi_image_free(stored);
        return ::testing::AssertionFailure() << "reference of another size: " << w << "x" << h;
    }
    double total = 0;
    int far = 0;
    for (size_t i = 0; i < seen.size(); i += 3) {
        int cellWorst = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(static_cast<int>(seen[i + c]) - static_cast<int>(stored[i + c]));
            total += d;
            cellWorst = std::max(cellWorst, d);
        }
        far += cellWorst > farLevels;
    }
    stbi_image_free(stored);
    const double mean = total / seen.size();
    const double farShare = static_cast<double>(far) / (seen.size() / 3);
    if (mean <= maxMeanLevels && farShare <= maxFarShare) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "differs from " << path << ": mean " << mean << " levels, " << farShare * 100
           << " % of cells by more than " << farLevels;
}
