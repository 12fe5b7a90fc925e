#pragma once

struct StereoBuffer;

// Integrated loudness in LUFS (K-weighting, 400 ms blocks, absolute and relative gates).
double integratedLoudness(const StereoBuffer& buffer);

// Brings the mix to the target loudness under a sample-peak ceiling (linear gain), using a
// look-ahead limiter so the ceiling holds without clipping.
void master(StereoBuffer& buffer, double targetLufs, float ceiling);
