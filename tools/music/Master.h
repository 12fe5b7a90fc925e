#pragma once

struct StereoBuffer;

// Integrated loudness in LUFS (K-weighting, 400 ms blocks, absolute and relative gates).
double integratedLoudness(const StereoBuffer& buffer);

// What mastering did, for the build log.
struct MasterReport {
    double loudness;      // LUFS after mastering
    double peak;          // dBFS
    double maxReduction;  // dB the limiter took off at most
    double limitedShare;  // fraction of samples pulled down by more than 1 dB
};

// Brings the mix to the target loudness under a sample-peak ceiling (linear gain), using a
// look-ahead limiter so the ceiling holds without clipping.
MasterReport master(StereoBuffer& buffer, double targetLufs, float ceiling);
