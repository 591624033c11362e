// The noise source of the effects and of the score's drums: a 32-bit xorshift
// generator, so a seed in a source file always gives the same samples.
#pragma once

#include <cstdint>

struct Random {
    uint32_t state;
    double next()  // -1 .. 1
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state) / 2147483648.0 - 1.0;
    }
};
