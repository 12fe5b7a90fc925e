#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/GLTestContext.h"

// A picture compared with a stored reference the way strong graphics suites do it: shrunk
// to cells of shrink x shrink pixel averages and held against a small PNG kept beside the
// test, within thresholds that absorb another CPU's rounding but not a changed picture.
//
// Mesa's llvmpipe is exact on one machine; another CPU may round blending and filtering
// differently by a level or two and flip the odd edge pixel, which averaging over 4 x 4
// pixels shrinks to a few levels in a few cells. So a reference holds when the mean
// difference is at most 2 levels and at most 2 % of the cells differ by more than 24 in
// some channel. A changed scene, a moved camera, a burnt-out light or a brighter material
// fails it.
//
// When the picture is meant to change, run the test with VELKARO_UPDATE_REFERENCES=1 to
// write new references, look at them, and commit them with the change.
class ReferenceImage {
public:
    static constexpr int shrink = 4;

    // The image as cells, RGB, top row first as PNG files keep it.
    static std::vector<uint8_t> cells(const Image& image);

    // Compares `image` with the reference at `path`, or writes it there when updating.
    static ::testing::AssertionResult matches(const Image& image, const std::string& path);

    static bool updating();
};
