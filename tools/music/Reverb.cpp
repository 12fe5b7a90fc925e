/*
 * A reverb network run per side: eight parallel feedback combs with one-pole damping, summed into
 * four all-passes in series. The right side's delay lines are 23 samples longer so the sides
 * differ. Delay state persists across process calls.
 */
#include "Reverb.h"

#include "StereoBuffer.h"

namespace {

const int combLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
const int passLengths[4] = {556, 441, 341, 225};
constexpr int stereoSpread = 23;

}  // namespace

Reverb::Reverb(float roomSize, float damping)
    : feedback(0.7f + 0.28f * roomSize), damping(damping) {
    for (int c = 0; c < 8; ++c) {
        combsLeft[c].line.assign(combLengths[c], 0.0f);
        combsRight[c].line.assign(combLengths[c] + stereoSpread, 0.0f);
    }
    for (int a = 0; a < 4; ++a) {
        passesLeft[a].line.assign(passLengths[a], 0.0f);
        passesRight[a].line.assign(passLengths[a] + stereoSpread, 0.0f);
    }
}

float Reverb::runSide(float input, Comb* combs, AllPass* passes) {
    float sum = 0;
    for (int c = 0; c < 8; ++c) {
        Comb& comb = combs[c];
        float out = comb.line[comb.pos];
        // A one-pole lowpass in the feedback path, so high frequencies die away sooner.
        comb.store = out * (1 - damping) + comb.store * damping;
        comb.line[comb.pos] = input + comb.store * feedback;
        if (++comb.pos == comb.line.size()) comb.pos = 0;
        sum += out;
    }
    for (int a = 0; a < 4; ++a) {
        AllPass& pass = passes[a];
        float delayed = pass.line[pass.pos];
        pass.line[pass.pos] = sum + delayed * 0.5f;
        sum = delayed - sum;
        if (++pass.pos == pass.line.size()) pass.pos = 0;
    }
    return sum;
}

void Reverb::process(StereoBuffer& send) {
    for (size_t i = 0; i < send.frames(); ++i) {
        // Both sides get the same scaled mono sum; the stereo comes only from the delay lengths.
        float input = (send.left[i] + send.right[i]) * 0.015f;
        send.left[i] = runSide(input, combsLeft, passesLeft);
        send.right[i] = runSide(input, combsRight, passesRight);
    }
}
