#pragma once

struct Hit;
struct StereoBuffer;

// Adds one drum or effect sound into the buffer. The seed fixes its noise.
void renderHit(StereoBuffer& out, const Hit& hit, unsigned seed);
