/*
 * Builds 24 hexagon cells that share one outline, sorted nearest the centre first. The honeycomb
 * grows by appending the next cell to the node's children as time passes. clear stops growth for
 * good, and restore shows the first `shown` cells again.
 */
#include "scene/patterns/HexPattern.h"

#include <algorithm>

#include "scene/Cues.h"
#include "scene/patterns/PatternGeometry.h"

namespace patterns {

HexPattern::HexPattern(int materialId)
    : Pattern(materialId, black()),
      outline(createHexOutline(0.25f, 0.05f, Vec4(0, 0.7058824f, 1, 1), black(), materialId)) {
    // Four rows 0.45 apart, odd rows shifted right by 0.25.
    Vec4 positions[maxHexagons];
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 6; ++k) {
            const float x = static_cast<float>(static_cast<float>((i % 2) * 0.25 + 0.5 * k) - 1.33);
            const float y = static_cast<float>(static_cast<float>(i * 0.5 * 0.9) - 0.67);
            positions[6 * i + k] = Vec4(x, y, 0, 1);
        }
    }
    // The sort is stable, so cells at equal distance keep their row-by-row order.
    std::stable_sort(positions, positions + maxHexagons,
                     [](const Vec4& a, const Vec4& b) { return a.length() < b.length(); });
    for (int n = 0; n < maxHexagons; ++n) {
        cells[n].object = &outline;
        cells[n].position = positions[n];
    }
    node.children.reserve(maxHexagons);
}

void HexPattern::update(double t) {
    if (done) return;
    const int n = static_cast<int>(node.children.size());
    // At most one cell is added per call, so after a long frame the honeycomb catches up one cell
    // a frame.
    if (Cues::patterns::hexagonsPerSecond * t > n && n < maxHexagons)
        node.children.push_back(&cells[n]);
}

void HexPattern::restore(const State& state) {
    done = state.done;
    node.children.clear();
    for (int n = 0; n < state.shown; ++n) node.children.push_back(&cells[n]);
}

void HexPattern::clear() {
    done = true;
    node.children.clear();
}

}  // namespace patterns
