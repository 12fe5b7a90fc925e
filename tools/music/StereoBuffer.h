#pragma once

#include <cstddef>
#include <vector>

constexpr int sampleRate = 44100;

// Two channels of float samples covering the whole piece.
struct StereoBuffer {
    explicit StereoBuffer(size_t frames) : left(frames), right(frames) {}

    size_t frames() const { return left.size(); }

    // Sample index of a time in seconds, rounded to the nearest frame.
    static long index(double seconds) { return static_cast<long>(seconds * sampleRate + 0.5); }

    void add(long i, float l, float r) {
        if (i < 0 || static_cast<size_t>(i) >= left.size()) return;
        left[i] += l;
        right[i] += r;
    }

    void mixInto(StereoBuffer& target, float gain) const {
        for (size_t i = 0; i < left.size(); ++i) {
            target.left[i] += left[i] * gain;
            target.right[i] += right[i] * gain;
        }
    }

    std::vector<float> left, right;
};
