// Every module and effect of the built archives loads through the game's own
// loaders; modules render to their expected length without silence or
// clipping, effects have their length and level.
#include "audio/mixer.h"
#include "audio/modplayer.h"
#include "audio/sound.h"
#include "dummyaudio.h"
#include "resources/archive.h"

#include <gtest/gtest.h>
#include <libmodplug/modplug.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Runs the test in the build folder, where data/ holds the archives.
class BuiltData : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(GRUMOK_BINARY_DIR), 0);
        if (access("data/music.kza", R_OK) || access("data/sound.kza", R_OK))
            GTEST_SKIP() << "the data archives are not built";
        openArchives();
    }
    void TearDown() override
    {
        closeArchives();
        ASSERT_EQ(chdir(previous), 0);
    }
    char previous[4096] = {};
};

class Track : public BuiltData, public ::testing::WithParamInterface<int> {};

TEST_P(Track, RendersToItsLengthWithoutSilenceOrClipping)
{
    const int index = GetParam();
    mpFrequency = 44100;
    mpChannels = 2;
    ModPlugFile* module = loadMusic(index);
    ASSERT_NE(module, nullptr) << musix[size_t(index)];
    ModPlug_SetMasterVolume(module, 128);
    std::vector<int16_t> buffer(2048);
    size_t frames = 0;
    int peak = 0, n;
    while ((n = ModPlug_Read(module, buffer.data(), 4096)) > 0 && frames < 44100u * 200) {
        for (int i = 0; i < n / 2; i++)
            peak = std::max(peak, std::abs(int(buffer[size_t(i)])));
        frames += size_t(n) / 4;
    }
    stopMusic(module);
    double seconds = double(frames) / 44100;
    double low = 60, high = 150;
    if (index == 10)
        low = 4, high = 6;  // the level-complete fanfare
    if (index == 11)
        low = 3, high = 5;  // the logo jingle
    EXPECT_GE(seconds, low);
    EXPECT_LE(seconds, high);
    EXPECT_GT(peak, 3277);   // louder than -20 dBFS
    EXPECT_LT(peak, 32767);  // never at full scale
}

INSTANTIATE_TEST_SUITE_P(Music, Track, ::testing::Range(0, NUM_MUSIX));

TEST_F(BuiltData, EffectsHaveTheirLengthAndLevel)
{
    ASSERT_TRUE(openDummyAudio());
    loadSFX();
    for (int id = 0; id < NUM_SFX; id++) {
        const MixSound* sound = snd_data[size_t(id)];
        ASSERT_NE(sound, nullptr);
        double seconds = double(sound->frames) / 44100;
        EXPECT_GE(seconds, 0.05) << snd_name[size_t(id)];
        EXPECT_LE(seconds, 1.5) << snd_name[size_t(id)];
        int peak = 0;
        for (int16_t v : sound->samples)
            peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 8192) << snd_name[size_t(id)];   // louder than -12 dBFS
        EXPECT_LT(peak, 32767) << snd_name[size_t(id)];  // never at full scale
    }
    for (int id = 0; id < NUM_SFX; id++)
        freeSFX(id);
    closeDummyAudio();
}

}  // namespace
