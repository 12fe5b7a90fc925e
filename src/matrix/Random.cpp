#include "matrix/Random.h"

namespace {

constexpr uint32_t multiplier = 214013u;
constexpr uint32_t increment = 2531011u;

}  // namespace

int Random::integer() {
    current = current * multiplier + increment;
    return static_cast<int>((current >> 16) & maxInteger);
}

// n steps of x -> m x + c compose to x -> M x + C; squaring the step doubles its length, so
// the jump takes one squaring per bit of n (the same walk as randomInteger in Random.glsl).
void Random::skip(uint32_t draws) {
    uint32_t m = multiplier, c = increment;
    uint32_t jumpM = 1, jumpC = 0;
    for (; draws > 0; draws >>= 1) {
        if (draws & 1u) {
            jumpM *= m;
            jumpC = jumpC * m + c;
        }
        c *= m + 1;
        m *= m;
    }
    current = jumpM * current + jumpC;
}
