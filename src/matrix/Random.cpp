#include "matrix/Random.h"

namespace {
uint32_t state = randomStart;
}

int randomInteger() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fff);
}

float randomUnit() { return static_cast<float>(randomInteger()) / 32767.0f; }

uint32_t randomState() { return state; }

void setRandomState(uint32_t newState) { state = newState; }
