// The mixer's callback work, run on buffers of our own without a device.
#include "audio/mixer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Every frame of the music buffer: both sides the same value.
int16_t musicValue = 0;

void constantMusic(void*, uint8_t* stream, int length)
{
    auto* out = reinterpret_cast<int16_t*>(stream);
    for (int i = 0; i < length / 2; i++)
        out[i] = musicValue;
}

MixSound constantSound(int16_t value, int32_t frames)
{
    return MixSound{std::vector<int16_t>(size_t(2 * frames), value), frames};
}

class Mixing : public ::testing::Test {
protected:
    void SetUp() override { mixerClose(); }
    void TearDown() override { mixerClose(); }

    // Mixes `frames` stereo frames and returns the left sample of frame `at`.
    int16_t mixed(int32_t frames, int32_t at)
    {
        std::array<int16_t, 64> out{};
        mixInto(&mixer, reinterpret_cast<uint8_t*>(out.data()), 4 * frames);
        return out[size_t(2 * at)];
    }
};

TEST_F(Mixing, AddsEffectsOverTheMusicAsSdlMixes)
{
    // music, effect a at its volume, effect b at its volume: the sum, each
    // effect scaled by volume / 128 rounding toward zero, clamped to 16 bits.
    struct Case {
        int16_t music, a;
        int32_t volumeA;
        int16_t b;
        int32_t volumeB;
        int16_t expected;
    };
    const Case cases[] = {
        {0, 1000, 128, 0, 128, 1000},
        {100, 1000, 64, -3, 64, 100 + 500 - 1},
        {0, -3, 64, 3, 64, 0},
        {30000, 20000, 128, 0, 128, 32767},
        {-30000, -20000, 128, -5, 128, -32768},
        {7, 32767, 0, -32768, 1, 7 - 256},
    };
    MixSound a, b;
    for (const Case& c : cases) {
        mixerClose();
        musicValue = c.music;
        mixerHookMusic(constantMusic, nullptr);
        a = constantSound(c.a, 8);
        b = constantSound(c.b, 8);
        ASSERT_EQ(mixerPlay(&a), 0);
        ASSERT_EQ(mixerPlay(&b), 1);
        mixerVolume(0, c.volumeA);
        mixerVolume(1, c.volumeB);
        EXPECT_EQ(mixed(4, 2), c.expected) << c.music << " " << c.a << " " << c.b;
    }
}

TEST_F(Mixing, ChannelIsFreedInTheBufferWhereItsSoundEnds)
{
    MixSound blip = constantSound(500, 5);
    ASSERT_EQ(mixerPlay(&blip), 0);
    EXPECT_EQ(mixed(4, 3), 500);
    EXPECT_EQ(mixerPlaying(0), 1);
    std::array<int16_t, 16> out{};
    mixInto(&mixer, reinterpret_cast<uint8_t*>(out.data()), 16);
    EXPECT_EQ(out[0], 500);  // the fifth and last frame
    EXPECT_EQ(out[2], 0);    // then silence
    EXPECT_EQ(mixerPlaying(-1), 0);
}

TEST_F(Mixing, SixteenChannelsTakenLowestFirst)
{
    MixSound one = constantSound(1, 100), other = constantSound(2, 100);
    for (int i = 0; i < MIX_CHANNELS; i++)
        EXPECT_EQ(mixerPlay(i % 2 ? &other : &one), i);
    EXPECT_EQ(mixerPlay(&one), -1);  // dropped, none is cut
    EXPECT_EQ(mixerPlaying(-1), MIX_CHANNELS);
    mixerHalt(3);
    EXPECT_EQ(mixerPlaying(3), 0);
    EXPECT_EQ(mixerPlay(&one), 3);
    mixerForget(&other);  // before `other` may be freed
    EXPECT_EQ(mixerPlaying(-1), MIX_CHANNELS / 2 + 1);
    EXPECT_EQ(mixerPlay(nullptr), -1);
    mixerHalt(-1);
    EXPECT_EQ(mixerPlaying(-1), 0);
}

TEST_F(Mixing, VolumeIsKeptWithinRange)
{
    MixSound loud = constantSound(1000, 8);
    mixerVolume(-1, 500);
    mixerPlay(&loud);
    EXPECT_EQ(mixed(2, 0), 1000);
    mixerVolume(-1, -4);
    EXPECT_EQ(mixed(2, 0), 0);
}

}  // namespace
