#pragma once

#include <cstddef>
#include <vector>

struct StereoBuffer;

// Schroeder–Moorer reverb (parallel damped combs, serial all-passes per side),
// tuned like the classic "Freeverb" so the two sides decorrelate.
class Reverb {
public:
    Reverb(float roomSize, float damping);
    // Replaces the send buffer's contents with the wet signal.
    void process(StereoBuffer& send);

private:
    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        size_t pos = 0;
    };
    float runSide(float input, Comb* combs, AllPass* passes);

    float feedback, damping;
    Comb combsLeft[8], combsRight[8];
    AllPass passesLeft[4], passesRight[4];
};
