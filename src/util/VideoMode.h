#pragma once

// A screen mode as the window opens with it: its size, the bits of each colour channel and
// the refresh rate (0 where the window library's default does). Plain values, so that what
// the launcher chose reaches the window without the window library's own types.
struct VideoMode {
    int width = 0;
    int height = 0;
    int redBits = 0;
    int greenBits = 0;
    int blueBits = 0;
    int refreshRate = 0;
};
