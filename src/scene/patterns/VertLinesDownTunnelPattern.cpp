#include "scene/patterns/VertLinesDownTunnelPattern.h"

#include "matrix/Easing.h"
#include "object/Object.h"
#include "scene/Cues.h"
#include "scene/patterns/PatternGeometry.h"
#include "scene/patterns/TunnelPattern.h"
#include "util/Assert.h"

namespace patterns {

double VertLinesDownTunnelPattern::launchTime = -1;
float VertLinesDownTunnelPattern::launchAngle = 0;

VertLinesDownTunnelPattern::VertLinesDownTunnelPattern(int materialId, TunnelPattern* tunnel)
    : Pattern(Vec4(0, 0, 0, 1)), materialId(materialId), tunnel(tunnel) {
    int i = 0;
    for (float x = -0.18f; x < 0.22f && i < numLines; x += lineSpacing) {
        Node& line = lineNodes[i++];
        line.position.x = x;
        // Zero height at first: all four corners on the top edge.
        line.object = createQuad(lineWidth / 2, 0, lineColour, materialId);
        for (int v = 0; v < 4; ++v) line.object->positions[4 * v + 1] = top;
        line.object->opaque = false;
        lines.children.push_back(&line);
    }
    ASSERT(i == numLines);
    lines.position.z = linesZ;
    node.children.push_back(&lines);
}

void VertLinesDownTunnelPattern::update(double t) {
    if (launchTime < 0) {
        for (int i = 0; static_cast<float>(i) * 0.05f <= t && i < numLines; ++i) {
            float* v = lineNodes[i].object->positions;
            v[1] = v[5] = top;
            v[9] = v[13] = top + static_cast<float>(easeInOutExpo(bottom - top, 0.1, t - 0.05 * i));
        }
        if (t > Cues::patterns::linesLaunch) {
            launchTime = t;
            launchAngle = tunnel->node.rotation.z;
        }
    }
    if (launchTime >= 0) {
        lines.position.z = static_cast<float>((t - launchTime) * tunnel->speed + linesZ);
        lines.rotation.z = tunnel->node.rotation.z - launchAngle;
    }
}

}  // namespace patterns
