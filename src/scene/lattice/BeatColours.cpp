/*
 * Builds the beat times once, then on each apply call moves the cube-corner faces from one palette
 * colour to the next on the current beat. Progress is kept in a State that can be saved and
 * restored.
 */
#include "scene/lattice/BeatColours.h"

#include "object/Object.h"
#include "scene/Cues.h"

namespace {

constexpr int trianglesPerFace = 4;

}  // namespace

BeatColours::BeatColours() {
    using namespace Cues::lattice;
    // Beat 5i + j falls i bars in, plus hit j. numBeats / 5 is 10, so all 50 slots are filled.
    for (int i = 0; i < numBeats / 5; ++i)
        for (int j = 0; j < 5; ++j)
            beats[5 * i + j] = static_cast<float>(i) * beatBar + beatHits[j];
}

Vec4 BeatColours::paletteColour(int i) {
    static const Vec4 palette[numColours] = {
        Vec4::colourFromBytes(45, 45, 46), Vec4::colourFromBytes(60, 31, 15),
        Vec4::colourFromBytes(44, 15, 43), Vec4::colourFromBytes(29, 57, 43)};
    return palette[i % numColours];
}

void BeatColours::apply(double time, Object& shape) {
    // A negative firstTime marks a clock that has not started, so the first call's time becomes
    // local time zero.
    if (now.firstTime < 0) now.firstTime = time;
    const double e = time - now.firstTime;
    const int index = now.index;
    if (index >= numPlayed || e < beats[index]) return;
    const Vec4 from = paletteColour(index);
    const Vec4 to = paletteColour(index + 1);
    if (e > beats[index] + 0.25) {
        setFaces(shape, to);
        ++now.index;
        return;
    }
    // The blend runs from 0 to 1 over the 0.25 s after the beat: 0.1 s after it gives 0.4 of the
    // way.
    const float blend = static_cast<float>((e - beats[index]) * 4);
    setFaces(shape, lerp(from, to, blend));
}

void BeatColours::setFaces(Object& shape, const Vec4& colour) {
    // The three faces take trianglesPerFace triangles each, so the corners of the first 12
    // triangles (36 in all) are recoloured.
    for (int t = 0; t < 3 * trianglesPerFace; ++t)
        for (int corner = 0; corner < 3; ++corner)
            shape.setColour(shape.triangles[3 * t + corner], colour);
}
