// Effect rendering: the length, level, pitch and fade of a rendered voice,
// silence refused, and seeded noise that renders the same every time.
#include "datatools/sfxrender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

Effect sineEffect(double freq, double delay)
{
    Effect e;
    e.rate = 8000;
    e.level = 0.5;
    Voice v;
    v.wave = SINE;
    v.freq = freq;
    v.attack = 0.01;
    v.sustain = 0.2;
    v.decay = 0.05;
    v.delay = delay;
    e.voices.push_back(v);
    return e;
}

int peakOf(const std::vector<int16_t>& pcm, size_t from, size_t to)
{
    int peak = 0;
    for (size_t i = from; i < to; i++)
        peak = std::max(peak, std::abs(int(pcm[i])));
    return peak;
}

}  // namespace

TEST(SfxRender, AVoiceHasItsLengthLevelPitchAndFade)
{
    std::vector<int16_t> pcm;
    ASSERT_TRUE(renderEffect(sineEffect(500, 0.1), &pcm));
    // Delay, attack, sustain and decay at 8000 Hz, and one sample more.
    EXPECT_EQ(pcm.size(), size_t(0.36 * 8000) + 1);
    EXPECT_EQ(peakOf(pcm, 0, 800), 0) << "silent through its delay";
    EXPECT_EQ(peakOf(pcm, 0, pcm.size()), 16384) << "normalised to half of full scale";
    EXPECT_EQ(pcm.back(), 0) << "faded out";
    // 500 Hz through the 0.2 s sustain: about 100 rising zero crossings.
    int rising = 0;
    for (size_t i = 900; i < 2480; i++)
        rising += pcm[i - 1] < 0 && pcm[i] >= 0;
    EXPECT_NEAR(rising, 99, 1);
}

// The level of one frequency in the samples, as a share of full scale.
double levelAt(const std::vector<int16_t>& pcm, double freq, int rate)
{
    const double pi = std::acos(-1.0);
    double re = 0, im = 0;
    for (size_t i = 0; i < pcm.size(); i++) {
        re += pcm[i] * std::cos(2 * pi * freq * double(i) / rate);
        im += pcm[i] * std::sin(2 * pi * freq * double(i) / rate);
    }
    return 2 * std::sqrt(re * re + im * im) / double(pcm.size()) / 32768;
}

// A 3 kHz tone at 22050 Hz: its fifth harmonic (15 kHz) lies above the
// highest frequency the rate holds and must not fold back to 7050 Hz; its
// third (9 kHz) stays. Narrow pulses are centred.
TEST(SfxRender, OscillatorsAreBandLimitedAndCentred)
{
    for (Wave wave : {SQUARE, SAW, TRIANGLE}) {
        Effect e = sineEffect(3000, 0);
        e.rate = 22050;
        e.voices[0].wave = wave;
        e.voices[0].duty = 0.5;
        std::vector<int16_t> pcm;
        ASSERT_TRUE(renderEffect(e, &pcm));
        const double fundamental = levelAt(pcm, 3000, 22050);
        EXPECT_GT(levelAt(pcm, 9000, 22050), fundamental / 40) << wave;
        EXPECT_LT(levelAt(pcm, 7050, 22050), fundamental / 1000) << wave;
    }
    Effect e = sineEffect(440, 0);
    e.voices[0].wave = SQUARE;
    e.voices[0].duty = 0.125;
    e.voices[0].freqEnd = 900;
    std::vector<int16_t> pcm;
    ASSERT_TRUE(renderEffect(e, &pcm));
    double sum = 0;
    for (int16_t x : pcm)
        sum += x;
    EXPECT_NEAR(sum / double(pcm.size()) / 32768, 0, 0.001);
    EXPECT_LE(std::abs(int(pcm.front())), 100) << "starts at silence";
}

TEST(SfxRender, SilenceIsRefused)
{
    Effect e = sineEffect(500, 0);
    e.voices[0].gain = 0;
    std::vector<int16_t> pcm;
    EXPECT_FALSE(renderEffect(e, &pcm));
}

TEST(SfxRender, NoiseFollowsTheSeed)
{
    Effect e = sineEffect(0, 0);
    e.voices[0].wave = NOISE;
    std::vector<int16_t> first, again, other;
    ASSERT_TRUE(renderEffect(e, &first));
    ASSERT_TRUE(renderEffect(e, &again));
    e.seed = 2;
    ASSERT_TRUE(renderEffect(e, &other));
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}
