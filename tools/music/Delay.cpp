/*
 * Echoes the buffer through two circular delay lines of `seconds` each. The mono sum of the input
 * enters only the left line, and each echo is darkened and fed into the opposite line, so the
 * repeats alternate sides.
 */
#include "Delay.h"

#include <vector>

#include "StereoBuffer.h"

void pingPongDelay(StereoBuffer& buffer, double seconds, float feedback, float mix) {
    const size_t length = static_cast<size_t>(seconds * sampleRate);
    std::vector<float> left(length, 0.0f), right(length, 0.0f);
    float toneLeft = 0, toneRight = 0;
    size_t pos = 0;
    for (size_t i = 0; i < buffer.frames(); ++i) {
        float echoLeft = left[pos], echoRight = right[pos];
        // Each repeat crosses to the other side and loses some treble.
        toneLeft += 0.45f * (echoRight - toneLeft);
        toneRight += 0.45f * (echoLeft - toneRight);
        left[pos] = (buffer.left[i] + buffer.right[i]) * 0.5f + toneLeft * feedback;
        right[pos] = toneRight * feedback;
        buffer.left[i] += echoLeft * mix;
        buffer.right[i] += echoRight * mix;
        if (++pos == length) pos = 0;
    }
}
