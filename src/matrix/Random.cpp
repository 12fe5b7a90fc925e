#include "matrix/Random.h"

#include <cstdint>

namespace {
uint32_t state = 1;
}

int randomInteger() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fff);
}

float randomUnit() { return static_cast<float>(randomInteger()) / 32767.0f; }
