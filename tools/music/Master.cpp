#include "Master.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "StereoBuffer.h"

namespace {

// Direct-form biquad in double precision (the loudness filters have poles near 1).
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two K-weighting stages at 44.1 kHz: a high shelf and the revised low-frequency high pass.
Biquad shelf() { return {1.53084, -2.65097, 1.16907, -1.66364, 0.712597}; }
Biquad highPass() { return {1.0, -2.0, 1.0, -1.98916, 0.989199}; }

// Returns the smallest gain applied and how many samples were pulled down by over 1 dB.
std::pair<float, size_t> limit(StereoBuffer& buffer, float ceiling) {
    const size_t n = buffer.frames();
    const double attackSamples = 0.002 * sampleRate, releaseSamples = 0.12 * sampleRate;
    std::vector<float> gain(n);
    for (size_t i = 0; i < n; ++i) {
        float peak = std::max(std::fabs(buffer.left[i]), std::fabs(buffer.right[i]));
        gain[i] = peak > ceiling ? ceiling / peak : 1.0f;
    }
    // Backwards: the gain ramps down ahead of each peak; forwards: it recovers slowly after.
    const float attackStep = static_cast<float>(1.0 / attackSamples),
                releaseStep = static_cast<float>(1.0 / releaseSamples);
    for (size_t i = n - 1; i-- > 0;) gain[i] = std::min(gain[i], gain[i + 1] + attackStep);
    for (size_t i = 1; i < n; ++i) gain[i] = std::min(gain[i], gain[i - 1] + releaseStep);
    float lowest = 1.0f;
    size_t limited = 0;
    for (size_t i = 0; i < n; ++i) {
        buffer.left[i] *= gain[i];
        buffer.right[i] *= gain[i];
        lowest = std::min(lowest, gain[i]);
        if (gain[i] < 0.891f) ++limited;
    }
    return {lowest, limited};
}

void scale(StereoBuffer& buffer, float gain) {
    for (size_t i = 0; i < buffer.frames(); ++i) {
        buffer.left[i] *= gain;
        buffer.right[i] *= gain;
    }
}

// One-pole high pass at about 10 Hz: drum sweeps and crushed grains leave a slight offset.
void removeDc(StereoBuffer& buffer) {
    const float r = 0.9986f;
    float lastInLeft = 0, lastOutLeft = 0, lastInRight = 0, lastOutRight = 0;
    for (size_t i = 0; i < buffer.frames(); ++i) {
        lastOutLeft = buffer.left[i] - lastInLeft + r * lastOutLeft;
        lastInLeft = buffer.left[i];
        buffer.left[i] = lastOutLeft;
        lastOutRight = buffer.right[i] - lastInRight + r * lastOutRight;
        lastInRight = buffer.right[i];
        buffer.right[i] = lastOutRight;
    }
}

}  // namespace

double integratedLoudness(const StereoBuffer& buffer) {
    // Mean K-weighted power per 100 ms; four neighbours make one 400 ms block (75 % overlap).
    const size_t n = buffer.frames(), chunk = static_cast<size_t>(0.1 * sampleRate);
    std::vector<double> chunks;
    Biquad shelfLeft = shelf(), shelfRight = shelf(), passLeft = highPass(), passRight = highPass();
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        double l = passLeft.run(shelfLeft.run(buffer.left[i]));
        double r = passRight.run(shelfRight.run(buffer.right[i]));
        sum += l * l + r * r;
        if ((i + 1) % chunk == 0) {
            chunks.push_back(sum / static_cast<double>(chunk));
            sum = 0;
        }
    }
    std::vector<double> powers;
    for (size_t c = 3; c < chunks.size(); ++c)
        powers.push_back((chunks[c - 3] + chunks[c - 2] + chunks[c - 1] + chunks[c]) / 4);
    auto gatedMean = [&](double threshold) {
        double total = 0;
        size_t count = 0;
        for (double p : powers)
            if (-0.691 + 10 * std::log10(p + 1e-20) > threshold) {
                total += p;
                ++count;
            }
        return count ? total / static_cast<double>(count) : 1e-20;
    };
    double relative = -0.691 + 10 * std::log10(gatedMean(-70.0)) - 10.0;
    return -0.691 + 10 * std::log10(gatedMean(relative));
}

MasterReport master(StereoBuffer& buffer, double targetLufs, float ceiling) {
    removeDc(buffer);
    MasterReport report{integratedLoudness(buffer), 0, 0, 0};
    // Limiting lowers the loudness a little, so the gain is corrected again after it.
    for (int pass = 0; pass < 3 && std::fabs(targetLufs - report.loudness) >= 0.05; ++pass) {
        scale(buffer, static_cast<float>(std::pow(10.0, (targetLufs - report.loudness) / 20.0)));
        auto [lowest, limited] = limit(buffer, ceiling);
        report.maxReduction = std::max(report.maxReduction, -20.0 * std::log10(lowest));
        report.limitedShare =
            std::max(report.limitedShare,
                     static_cast<double>(limited) / static_cast<double>(buffer.frames()));
        report.loudness = integratedLoudness(buffer);
    }
    float peak = 0;
    for (size_t i = 0; i < buffer.frames(); ++i)
        peak = std::max({peak, std::fabs(buffer.left[i]), std::fabs(buffer.right[i])});
    report.peak = 20.0 * std::log10(std::max(peak, 1e-9f));
    return report;
}
