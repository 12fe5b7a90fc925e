#pragma once

// The 16:9 band across the full width of a window, centred vertically. A window wider
// than 16:9 gets a negative y: the picture overflows at top and bottom, uncorrected.
struct Letterbox {
    int x, y, width, height;

    static Letterbox across(int windowWidth, int windowHeight) {
        const int height = static_cast<int>(static_cast<float>(windowWidth) * 0.0625f * 9.0f);
        return Letterbox{0, (windowHeight - height) / 2, windowWidth, height};
    }
};
