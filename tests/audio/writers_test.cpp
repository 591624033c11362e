// The WAV and module writers: what they write reads back through the game's
// own WAV reader and through libmodplug.
#include "audio/modplayer.h"
#include "resources/modfile.h"
#include "resources/wavfile.h"
#include "tinymodule.h"

#include <gtest/gtest.h>
#include <libmodplug/modplug.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(WavWriter, ReadsBackThroughTheGamesReader)
{
    // 1000 samples climb from -32768 in steps of 65 up to 32167, then the top value 32767 follows,
    // so both ends of the range are written.
    std::vector<int16_t> samples;
    for (int i = 0; i < 1000; i++)
        samples.push_back(int16_t(i * 65 - 32768));
    samples.push_back(32767);
    std::vector<uint8_t> bytes = buildWav(samples.data(), int32_t(samples.size()), 44100);
    // 44 header bytes, then two bytes for each of the 1001 samples: 2046 bytes in all.
    ASSERT_EQ(bytes.size(), 44 + 2 * samples.size());

    WavSound wav;
    const char* why = nullptr;
    ASSERT_TRUE(readWav(bytes.data(), int32_t(bytes.size()), &wav, &why)) << why;
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_EQ(wav.rate, 44100);
    // At the device's own rate the samples arrive unchanged, on both sides.
    const std::vector<int16_t> pcm = wavToStereo(&wav, 44100);
    ASSERT_EQ(pcm.size(), samples.size() * 2);
    for (size_t i = 0; i < samples.size(); i++) {
        ASSERT_EQ(pcm[2 * i], samples[i]) << i;
        ASSERT_EQ(pcm[2 * i + 1], samples[i]) << i;
    }

    // Each cut is refused: at 0; at 12, with only the RIFF header and WAVE; at 30, inside the
    // format chunk; and at 44, with the header whole but none of the sample data its chunk size
    // claims.
    for (size_t cut : {size_t(0), size_t(12), size_t(30), size_t(44)})
        EXPECT_FALSE(readWav(bytes.data(), int32_t(cut), &wav, &why)) << "cut at " << cut;
}

TEST(ModWriter, ReadsBackThroughLibmodplug)
{
    // Sample 1 is tinySong's 32-byte square and sample 2 is 100 bytes of value 50; pattern 1 holds
    // one note of sample 2 at row 5, channel 3, with effect C and parameter 32.
    ModSong song = tinySong(64, 6);
    std::strcpy(song.samples[1].name, "plain");
    song.samples[1].volume = 40;
    song.samples[1].data.assign(100, 50);
    ModPattern second{};
    second[size_t(5 * MOD_CHANNELS + 3)] = {2, modPeriod(24), 0xC, 32};
    song.patterns.push_back(second);
    song.orders = {1, 0, 1};
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(buildMod(&song, &bytes));
    // The header, two 1024-byte patterns, then the 32 and the 100 sample bytes.
    ASSERT_EQ(bytes.size(), 1084u + 2 * 1024 + 32 + 100);

    mpFrequency = 44100;
    mpChannels = 2;
    MP_ApplySettings();
    ModPlugFile* m = ModPlug_Load(bytes.data(), int(bytes.size()));
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(ModPlug_GetName(m), "tiny");
    EXPECT_EQ(ModPlug_NumChannels(m), 4u);
    char name[40] = {};
    // Sample numbers start at 1, so 2 names the second sample.
    ModPlug_SampleName(m, 2, name);
    EXPECT_STREQ(name, "plain");
    // Three orders of 64 rows at speed 6 and tempo 125, 7.68 s each.
    EXPECT_NEAR(ModPlug_GetLength(m), 3 * 7680, 50);
    unsigned rows = 0;
    ModPlugNote* cells = ModPlug_GetPattern(m, 1, &rows);
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(rows, 64u);
    // Cells come row by row, with four channels to a row.
    const ModPlugNote& c = cells[5 * 4 + 3];
    EXPECT_EQ(c.Instrument, 2);
    ModPlugNote* first = ModPlug_GetPattern(m, 0, &rows);
    EXPECT_EQ(c.Note - first[0].Note, 12);  // C-3 against C-2
    ModPlug_Unload(m);
}

// Each case spoils one field of the valid tiny song, and buildMod must then return false.
TEST(ModWriter, RefusesSongsOutsideTheFormat)
{
    struct Case {
        const char* what;
        void (*spoil)(ModSong*);
    };
    // A loop length of 34 runs past the 32 data bytes, effect 16 does not fit the single effect
    // nibble, and 129 orders exceed the 128-entry table.
    const Case cases[] = {
        {"odd sample length", [](ModSong* s) { s->samples[0].data.push_back(0); }},
        {"loop past the end", [](ModSong* s) { s->samples[0].loopLength = 34; }},
        {"volume above 64", [](ModSong* s) { s->samples[0].volume = 65; }},
        {"order without pattern", [](ModSong* s) { s->orders.push_back(1); }},
        {"no order", [](ModSong* s) { s->orders.clear(); }},
        {"129 orders", [](ModSong* s) { s->orders.assign(129, 0); }},
        {"effect above F", [](ModSong* s) { s->patterns[0][3].effect = 16; }},
    };
    std::vector<uint8_t> bytes;
    for (const Case& c : cases) {
        ModSong song = tinySong(8, 2);
        c.spoil(&song);
        EXPECT_FALSE(buildMod(&song, &bytes)) << c.what;
    }
}

}  // namespace
