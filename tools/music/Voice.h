#pragma once

#include <functional>

struct Note;
struct Patch;
struct StereoBuffer;

// Scales a patch's cutoff over the piece's time (filter sweeps spanning many notes).
using CutoffCurve = std::function<float(double seconds)>;

// Renders one note of the subtractive synthesiser, adding it into the buffer.
void renderNote(StereoBuffer& out, const Patch& patch, const Note& note,
                const CutoffCurve& curve = nullptr);

// Two-operator FM bell, for the bright pattern and glass tones.
void renderBell(StereoBuffer& out, const Note& note, float gain, float pan, float decay);
