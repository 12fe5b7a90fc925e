#pragma once

#include <utility>

#include "object/NodeGroup.h"
#include "object/Object.h"
#include "scene/CreditTextScene.h"

// The credits' eight lines as plain quads standing in for built glyphs, without a font or
// GL: each line holds as many glyphs as the real one, 0.1 apart, white.
inline NodeGroup fakeText(int n) {
    NodeGroup text(n);
    for (int i = 0; i < n; ++i) {
        Object quad(4, 2);
        quad.setAllColours(Vec4(1, 1, 1, 1));
        text.add(std::move(quad)).position = Vec4(0.1f * i, 0, 0, 1);
    }
    return text;
}

inline CreditTexts fakeTexts() {
    return CreditTexts{fakeText(7), fakeText(8), fakeText(13), fakeText(6),
                       fakeText(6), fakeText(6), fakeText(5),  fakeText(4)};
}
