#include "scene/patterns/HexPattern.h"

#include <algorithm>

#include "scene/Cues.h"
#include "scene/patterns/PatternGeometry.h"

namespace patterns {

HexPattern::HexPattern(int materialId) : Pattern(Vec4(0, 0, 0, 1)), materialId(materialId) {
    // Four rows 0.45 apart, odd rows shifted right by 0.25.
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 6; ++k) {
            const float x = static_cast<float>(static_cast<float>((i % 2) * 0.25 + 0.5 * k) - 1.33);
            const float y = static_cast<float>(static_cast<float>(i * 0.5 * 0.9) - 0.67);
            positions[6 * i + k] = Vec4(x, y, 0, 1);
        }
    }
    std::stable_sort(positions, positions + maxHexagons,
                     [](const Vec4& a, const Vec4& b) { return a.length() < b.length(); });
}

void HexPattern::update(double t) {
    if (done) return;
    const int n = static_cast<int>(node.children.size());
    if (Cues::patterns::hexagonsPerSecond * t > n && n < maxHexagons) {
        Node* hexagon = new Node();
        hexagon->object = createHexOutline(0.25f, 0.05f, hexColour, *clearColour, materialId);
        hexagon->position = positions[n];
        node.children.push_back(hexagon);
    }
}

void HexPattern::clear() {
    done = true;
    node.children.clear();
}

}  // namespace patterns
