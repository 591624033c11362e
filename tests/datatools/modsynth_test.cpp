// Score instruments: a tone's loop and levels, its pitch from its cycle, a
// drum's length and noise, and the instruments that cannot be drawn.
#include "datatools/modsynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

TEST(ModSynth, SustainedToneLoopsItsLastCycleAtTheSustainLevel)
{
    Tone tone;
    tone.cycle = 16;
    tone.sustain = 0.5;
    ModSample s{};
    std::string what;
    ASSERT_TRUE(drawTone(&tone, &s, &what)) << what;
    const int32_t size = int32_t(s.data.size());
    ASSERT_EQ(size % 16, 0);
    EXPECT_EQ(s.data[0], 0);  // the attack starts from silence
    EXPECT_EQ(s.loopLength, 16);
    EXPECT_EQ(s.loopStart, size - 16);
    for (int32_t i = s.loopStart; i < size; i++) {  // a square at half level, started a quarter in
        const int32_t phase = i - s.loopStart;
        EXPECT_EQ(s.data[size_t(i)], phase < 4 || phase >= 12 ? 64 : -64) << i;
    }

    tone.sustain = 0;
    ModSample once{};
    ASSERT_TRUE(drawTone(&tone, &once, &what)) << what;
    EXPECT_EQ(once.loopLength, 0);
    EXPECT_EQ(once.data.size() + 16, s.data.size());
    EXPECT_EQ(once.data.back(), 0);  // decayed to nothing
}

double meanOf(const std::vector<int8_t>& data, size_t from, size_t to)
{
    double sum = 0;
    for (size_t i = from; i < to; i++)
        sum += data[i];
    return sum / double(to - from) / 128;
}

// Narrow pulses and swept drums are centred and start and end at silence.
TEST(ModSynth, SamplesAreCentredAndStartAndEndSilent)
{
    for (double duty : {0.125, 0.25, 0.75}) {
        Tone tone;
        tone.cycle = 32;
        tone.duty = duty;
        tone.soften = duty == 0.25 ? 0.5 : 0;
        ModSample s{};
        std::string what;
        ASSERT_TRUE(drawTone(&tone, &s, &what)) << what;
        EXPECT_NEAR(meanOf(s.data, 0, s.data.size()), 0, 0.005) << duty;
        EXPECT_NEAR(meanOf(s.data, size_t(s.loopStart), s.data.size()), 0, 0.005) << duty;
        int peak = 0;
        for (int8_t x : s.data)
            peak = std::max(peak, std::abs(int(x)));
        EXPECT_GE(peak, 120) << duty << ": brought back to full level";
    }
    Drum kick;  // a deep sweep whose first half-waves would leave an offset
    kick.freq = 140;
    kick.freqEnd = 40;
    kick.length = 0.25;
    ModSample s{};
    std::string what;
    ASSERT_TRUE(drawDrum(&kick, 3, &s, &what)) << what;
    EXPECT_NEAR(meanOf(s.data, 0, s.data.size()), 0, 0.002);
    EXPECT_EQ(s.data.front(), 0);
    EXPECT_LE(std::abs(s.data[1]), 8) << "rises from silence";
    EXPECT_EQ(s.data.back(), 0);
}

TEST(ModSynth, CycleLengthSetsThePitch)
{
    EXPECT_EQ(toneTranspose(16), -12);
    EXPECT_EQ(toneTranspose(32), 0);
    EXPECT_EQ(toneTranspose(64), 12);
    EXPECT_EQ(toneTranspose(128), 24);
    EXPECT_EQ(toneTranspose(48), 7);  // a fifth, rounded to the semitone
}

TEST(ModSynth, DrumNoiseFollowsItsSeed)
{
    Drum drum;
    drum.noise = 1;
    drum.length = 0.05;
    ModSample a{}, b{}, c{};
    std::string what;
    ASSERT_TRUE(drawDrum(&drum, 7, &a, &what)) << what;
    ASSERT_TRUE(drawDrum(&drum, 7, &b, &what)) << what;
    ASSERT_TRUE(drawDrum(&drum, 8, &c, &what)) << what;
    EXPECT_EQ(a.data.size(), 836u);  // 0.05 s at twice C-2's rate, even
    EXPECT_EQ(a.loopLength, 0);
    EXPECT_EQ(a.data, b.data);
    EXPECT_NE(a.data, c.data);
}

TEST(ModSynth, InstrumentsThatCannotBeDrawn)
{
    const struct {
        int32_t cycle;
        double decay;
        const char* what;
    } tones[] = {
        {2, 0.3, "cycle must be even, 4..512"},
        {33, 0.3, "cycle must be even, 4..512"},
        {514, 0.3, "cycle must be even, 4..512"},
        {32, 20, "envelope too long for a sample"},
    };
    for (const auto& t : tones) {
        Tone tone;
        tone.cycle = t.cycle;
        tone.decay = t.decay;
        ModSample s{};
        std::string what;
        EXPECT_FALSE(drawTone(&tone, &s, &what)) << t.cycle;
        EXPECT_EQ(what, t.what) << t.cycle;
    }
    for (double length : {0.0, 0.00005, 8.0}) {
        Drum drum;
        drum.length = length;
        ModSample s{};
        std::string what;
        EXPECT_FALSE(drawDrum(&drum, 1, &s, &what)) << length;
        EXPECT_EQ(what, "drum length out of range") << length;
    }
}

}  // namespace
