#include "matrix/Random.h"

int Random::integer() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fff);
}

float Random::unit() { return static_cast<float>(integer()) / 32767.0f; }
