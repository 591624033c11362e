// A tune's form as the music checker reads it: the order's shape, the drum
// voices by name, the one-bar drum patterns and their overlap.
#include "datatools/musicform.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(MusicForm, DrumVoicesComeFromTheNames)
{
    const struct {
        const char* name;
        DrumVoice voice;
    } cases[] = {
        {"kick", VOICE_KICK},   {"kick2", VOICE_KICK},   {"clap", VOICE_SNARE}, {"rim", VOICE_SNARE},
        {"shaker", VOICE_HAT},  {"ride", VOICE_CYMBAL},  {"tomhi", VOICE_TOM},  {"conga", VOICE_PERC},
        {"lead", VOICE_NONE},   {"", VOICE_NONE},        {"xkick", VOICE_NONE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drumVoice(c.name), c.voice) << c.name;
}

// Two patterns of 8 rows (the second broken after 6), bars of 4 rows; a kick,
// a clap (a snare voice) and a lead.
ModSong tinySong(ScoreFacts* facts)
{
    ModSong song{};
    std::snprintf(song.samples[0].name, sizeof song.samples[0].name, "kick");
    std::snprintf(song.samples[1].name, sizeof song.samples[1].name, "clap");
    std::snprintf(song.samples[2].name, sizeof song.samples[2].name, "lead");
    facts->rowsPerBar = 4;
    facts->drum[0] = facts->drum[1] = true;
    ModPattern a{}, b{};
    auto hit = [](ModPattern* p, int row, int ch, int sample) {
        (*p)[size_t(row * MOD_CHANNELS + ch)] = ModCell{sample, modPeriod(24), 0, 0};
    };
    hit(&a, 0, 0, 1);
    hit(&a, 2, 1, 2);
    hit(&a, 1, 2, 3);  // a tone is no drum
    hit(&a, 4, 0, 1);
    hit(&a, 6, 3, 2);  // the same bar again, the clap on another channel
    hit(&b, 0, 0, 1);
    hit(&b, 3, 0, 1);
    b[size_t(5 * MOD_CHANNELS)].effect = 0xD;
    hit(&b, 6, 0, 2);  // after the break: never played
    song.patterns = {a, b};
    song.orders = {0, 1, 0, 0, 1};
    return song;
}

TEST(MusicForm, ShapeRowsAndBarsOfASong)
{
    ScoreFacts facts;
    ModSong song = tinySong(&facts);
    EXPECT_EQ(orderShape(&song), (std::vector<int32_t>{0, 1, 0, 0, 1}));
    song.orders = {1, 0, 1};
    EXPECT_EQ(orderShape(&song), (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(patternsPlayed(&song), 2);
    EXPECT_EQ(patternRows(&song.patterns[0]), 64);
    EXPECT_EQ(patternRows(&song.patterns[1]), 6);

    std::set<DrumBar> bars;
    std::string what;
    ASSERT_TRUE(drumBars(&song, &facts, &bars, &what)) << what;
    const std::set<DrumBar> want = {
        {{0, VOICE_KICK}, {2, VOICE_SNARE}},
        {{0, VOICE_KICK}, {3, VOICE_KICK}},
    };
    EXPECT_EQ(bars, want);

    std::snprintf(song.samples[1].name, sizeof song.samples[1].name, "zap");
    EXPECT_FALSE(drumBars(&song, &facts, &bars, &what));
    EXPECT_EQ(what, "drum zap names no drum voice");
}

TEST(MusicForm, JaccardSharesOverAll)
{
    const DrumBar one = {{0, VOICE_KICK}}, two = {{0, VOICE_KICK}, {8, VOICE_SNARE}}, three = {{4, VOICE_HAT}};
    EXPECT_DOUBLE_EQ(jaccard({one, two}, {two, three}), 1.0 / 3);
    EXPECT_DOUBLE_EQ(jaccard({one}, {one}), 1.0);
    EXPECT_DOUBLE_EQ(jaccard({one}, {three}), 0.0);
    EXPECT_DOUBLE_EQ(jaccard({}, {}), 0.0);
}

}  // namespace
