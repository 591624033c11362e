// The catalogues load from a loose file first and the archive second, in a
// scratch folder laid out like the game's working directory.
#include "audio/modplayer.h"
#include "audio/sound.h"
#include "dummyaudio.h"
#include "resources/archive.h"
#include "resources/kzawriter.h"
#include "resources/wavfile.h"
#include "tinymodule.h"

#include <gtest/gtest.h>
#include <libmodplug/modplug.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> silence(int32_t samples)
{
    std::vector<int16_t> pcm(size_t(samples), 100);
    return buildWav(pcm.data(), samples, 44100);
}

// Modules are told apart by their number of patterns, each played once: the
// game blanks titles before the library sees them.
std::vector<uint8_t> moduleOfOrders(int orders)
{
    ModSong song = tinySong(8, 2);
    song.orders.clear();
    for (int i = 0; i < orders; i++) {
        song.orders.push_back(i);
        if (i)
            song.patterns.push_back(song.patterns[0]);
    }
    std::vector<uint8_t> bytes;
    buildMod(&song, &bytes);
    return bytes;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A scratch working directory with data/, sound/ and music/.
class Catalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        char pattern[] = "/tmp/grumok-catalogue-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        ASSERT_EQ(chdir(folder.c_str()), 0);
        mkdir("data", 0755);
        mkdir("sound", 0755);
        mkdir("music", 0755);
        mpFrequency = 44100;
        mpChannels = 2;
    }
    void TearDown() override
    {
        closeArchives();
        ASSERT_EQ(chdir(previous), 0);
        std::system(("rm -rf " + folder).c_str());
    }
    // Packs the given named buffers into data/<slot>.kza.
    void pack(const char* slot, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files)
    {
        std::vector<KzaInput> inputs;
        for (const auto& f : files)
            inputs.push_back({f.first.c_str(), f.second.data(), int32_t(f.second.size())});
        std::string path = std::string("data/") + slot + ".kza";
        ASSERT_EQ(writeKZA(path.c_str(), inputs.data(), int32_t(inputs.size())), 0) << kzaWriteError;
    }
    // Every effect but the first two as loose files of n + 100 samples.
    void looseEffectsFrom(int first)
    {
        for (int id = first; id < NUM_SFX; id++)
            writeFile(std::string("sound/") + snd_name[size_t(id)] + ".wav", silence(100 + id));
    }
    char previous[4096] = {};
    std::string folder;
};

TEST_F(Catalogue, EffectsComeFromLooseFilesFirstThenTheArchive)
{
    pack("sound", {{"jump.wav", silence(1000)}, {"klonk.wav", silence(2000)}});
    writeFile("sound/jump.wav", silence(3000));
    looseEffectsFrom(2);
    ASSERT_TRUE(openDummyAudio());
    openArchives();
    loadSFX();
    EXPECT_EQ(snd_data[0]->frames, 3000);  // the loose file wins
    EXPECT_EQ(snd_data[1]->frames, 2000);  // from the archive
    for (int id = 2; id < NUM_SFX; id++)
        EXPECT_EQ(snd_data[size_t(id)]->frames, 100 + id) << snd_name[size_t(id)];

    // Sixteen effects still playing: a seventeenth is dropped, none is cut.
    for (int i = 0; i < 17; i++)
        playSFX(0);
    EXPECT_EQ(mixerPlaying(-1), 16);
    mixerHalt(-1);
    for (int id = 0; id < NUM_SFX; id++)
        freeSFX(id);
    EXPECT_EQ(snd_data[0], nullptr);
    closeDummyAudio();
}

TEST_F(Catalogue, MissingOrBrokenEffectIsFatal)
{
    pack("sound", {{"jump.wav", silence(1000)}, {"klonk.wav", silence(1000)}});
    looseEffectsFrom(3);  // "grumokkills" is nowhere
    EXPECT_EXIT(
        {
            openDummyAudio();
            openArchives();
            loadSFX();
        },
        ::testing::ExitedWithCode(1), "");
    writeFile("sound/grumokkills.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    EXPECT_EXIT(
        {
            openDummyAudio();
            openArchives();
            loadSFX();
        },
        ::testing::ExitedWithCode(1), "");
}

TEST_F(Catalogue, ModulesComeFromLooseFilesFirstThenTheArchive)
{
    pack("music", {{"0.slasher.mod", moduleOfOrders(2)}, {"1.bonefired.mod", moduleOfOrders(3)}});
    writeFile("music/0.slasher.mod", moduleOfOrders(1));
    writeFile("music/2.nohardmood2.mod", {'M', 'T', 'h', 'd', 0, 0, 0, 6});
    openArchives();
    struct Case {
        int index;
        int orders;  // 0 for none
    };
    const Case cases[] = {{0, 1}, {1, 3}, {2, 0}, {3, 0}, {12, 0}, {-1, 0}};
    for (const Case& c : cases) {
        mpLoops = 5;
        ModPlugFile* m = loadMusic(c.index);
        if (c.index >= 0 && c.index < NUM_MUSIX) {
            EXPECT_EQ(mpLoops, -1) << c.index;
        }
        if (!c.orders) {
            EXPECT_EQ(m, nullptr) << c.index;
            continue;
        }
        ASSERT_NE(m, nullptr) << c.index;
        EXPECT_EQ(ModPlug_NumPatterns(m), unsigned(c.orders)) << c.index;
        stopMusic(m);
    }
    EXPECT_STREQ(getMusicTitle(0), "slasher");
    EXPECT_STREQ(getMusicTitle(9), "kottbulladdicted");
    EXPECT_EQ(getMusicTitle(10), nullptr);
}

}  // namespace
