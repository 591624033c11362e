// Effect sources: what a good one sets, and the line a bad one names.
#include "datatools/sfxsource.h"

#include <gtest/gtest.h>

TEST(SfxSource, ReadsGlobalsAndVoices)
{
    // The "# low" after the rate value is skipped, so text from '#' to the end of a line takes no
    // part in parsing; keys placed before the first "voice" line set the effect's globals.
    const char* text = "rate 11025   # low\n"
                       "level 0.5\n"
                       "voice\n"
                       "wave noise\n"
                       "freq 0\n"
                       "voice\n"
                       "arp 0 4 7\n"
                       "tremolo 0.3 12\n"
                       "decay 0.25\n";
    Effect e;
    std::string error;
    ASSERT_TRUE(parseEffectSource(text, "t.sfx", &e, &error)) << error;
    EXPECT_EQ(e.rate, 11025);
    EXPECT_DOUBLE_EQ(e.level, 0.5);
    // Each key after a "voice" line goes to the voice most recently opened, so arp, tremolo and
    // decay land on voices[1] and not on voices[0].
    ASSERT_EQ(e.voices.size(), 2u);
    EXPECT_EQ(e.voices[0].wave, NOISE);
    EXPECT_DOUBLE_EQ(e.voices[0].freq, 0);
    EXPECT_EQ(e.voices[1].arp, (std::vector<double>{0, 4, 7}));
    EXPECT_DOUBLE_EQ(e.voices[1].tremRate, 12);
    EXPECT_DOUBLE_EQ(e.voices[1].decay, 0.25);
    EXPECT_DOUBLE_EQ(e.voices[1].attack, Voice{}.attack);  // untouched keys keep their defaults
}

TEST(SfxSource, FaultsNameTheirLine)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"rate\nvoice\n", "t.sfx:1: number expected"},
        {"volume 3\nvoice\n", "t.sfx:1: unknown key volume"},
        {"voice\nwave organ\n", "t.sfx:2: unknown wave"},
        {"voice\n\narp\n", "t.sfx:3: semitones expected"},
        {"voice\ntremolo 0.5\n", "t.sfx:2: number expected"},
        {"voice\nfreq high\n", "t.sfx:2: number expected"},
        {"voice\nfrequency 3\n", "t.sfx:2: unknown key frequency"},
        {"rate 22050\n", "t.sfx: no voice"},
        {"rate 4000\nvoice\n", "t.sfx: rate or level out of range"},
        {"level 1.5\nvoice\n", "t.sfx: rate or level out of range"},
    };
    for (const auto& c : cases) {
        // A fresh Effect and error string for each case keep a message from an earlier case from
        // passing as this one's.
        Effect e;
        std::string error;
        EXPECT_FALSE(parseEffectSource(c.text, "t.sfx", &e, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}
