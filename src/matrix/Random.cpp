#include "matrix/Random.h"

#include <cstdint>

namespace {
uint32_t state = 1;
}

float randomUnit() {
    state = state * 214013u + 2531011u;
    return static_cast<float>((state >> 16) & 0x7fff) / 32767.0f;
}
