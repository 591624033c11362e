// The written-out sine table matches its formula.
#include "world/sinuswave.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SinusWave, EveryEntryIsTheRoundedHalfSine)
{
    for (int i = 0; i < SINUS_WAVE_SIZE; i++)
        EXPECT_EQ(sinusWave[size_t(i)], int32_t(std::lround(48.0 * std::sin(M_PI * i / 127.0)))) << i;
}
