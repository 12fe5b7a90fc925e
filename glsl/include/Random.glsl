// The demo's random source (matrix/Random.cpp) in a shader: the integer of draw `draw`
// (1 is the next) from generator state `state`, 0 ... 32767, reached by the same jump as
// Random::skip: one squaring of the step per bit of `draw`.
uint randomInteger(uint state, uint draw) {
    uint m = 214013u;
    uint c = 2531011u;
    uint jumpM = 1u;
    uint jumpC = 0u;
    for (; draw > 0u; draw >>= 1u) {
        if ((draw & 1u) != 0u) {
            jumpM *= m;
            jumpC = jumpC * m + c;
        }
        c *= m + 1u;
        m *= m;
    }
    return ((jumpM * state + jumpC) >> 16u) & 0x7fffu;
}

// Random::unitOf of every integer, made on the CPU so that the floats are the same bits
// (a division in a shader need not be rounded as the CPU rounds it).
uniform samplerBuffer s_randomUnits;

float randomUnit(uint state, uint draw) {
    return texelFetch(s_randomUnits, int(randomInteger(state, draw))).r;
}
