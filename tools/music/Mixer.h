#pragma once

struct Score;
struct StereoBuffer;

// Renders every part of the score onto its own bus, applies the buses' effects and
// sidechain ducking, and sums them into `mix` (not yet mastered).
void renderMix(const Score& score, StereoBuffer& mix);
