// A write that fails, at the start or midway as on a full disk, leaves the
// previous config, hiscore and savegame files intact and readable.
#include "app/startup.h"
#include "audio/volumes.h"
#include "filefolder.h"
#include "persist/config.h"
#include "persist/hiscores.h"
#include "persist/safefile.h"
#include "persist/savegame.h"
#include "world/playstate.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <vector>

class SafeWrite : public FileFolderTest {
protected:
    // Writes one version of the file, makes the next write fail in the given
    // way, writes another version and checks the first one survived.
    void checkSurvives(const char* name, const std::function<void(int)>& writeVersion,
                       const std::function<void()>& checkFirstVersion)
    {
        std::string temp = path(name) + ".tmp";
        for (int failure = 0; failure < 2; failure++) {
            writeVersion(1);
            std::vector<uint8_t> first = readBytes(name);
            ASSERT_FALSE(first.empty()) << name;
            if (failure == 0) {
                // The disk fills up: the temporary file opens but cannot be flushed.
                ASSERT_EQ(symlink("/dev/full", temp.c_str()), 0);
            } else {
                // The temporary file cannot even be created.
                ASSERT_EQ(mkdir(temp.c_str(), 0755), 0);
            }
            writeVersion(2);
            EXPECT_EQ(readBytes(name), first) << name << " failure " << failure;
            checkFirstVersion();
            struct stat st;
            if (lstat(temp.c_str(), &st) == 0)
                rmdir(temp.c_str());
        }
    }
};

TEST_F(SafeWrite, FailedWritesKeepThePreviousFiles)
{
    checkSurvives(
        "grumok.cfg",
        [](int version) {
            _mus_volume_100_ = version == 1 ? 11 : 99;
            dumpConfig();
        },
        [this] {
            _mus_volume_100_ = 80;
            std::vector<uint8_t> text = readBytes("grumok.cfg");
            applyConfig(text.data(), int32_t(text.size()));
            EXPECT_EQ(_mus_volume_100_, 11);
        });

    checkSurvives(
        "hiscores.dat",
        [](int version) {
            for (int i = 0; i < NUM_HISCORES; i++) {
                std::memset(&hiscores[size_t(i)], 0, sizeof(HiscoreEntry));
                std::strcpy(hiscores[size_t(i)].name, version == 1 ? "FIRST" : "SECOND");
                hiscores[size_t(i)].score = 1000 - i;
            }
            saveBuffer();
            // The table in memory stays plain whether or not the write worked.
            EXPECT_STREQ(hiscores[0].name, version == 1 ? "FIRST" : "SECOND");
        },
        [] {
            loadHiscores();
            EXPECT_STREQ(hiscores[9].name, "FIRST");
        });

    checkSurvives(
        "savegame.dat",
        [](int version) {
            play.level = version == 1 ? 8 : 20;
            saveGame();
            EXPECT_EQ(play.saved, play.level - 1);
        },
        [] { EXPECT_EQ(loadGame(), 7); });
}

TEST_F(SafeWrite, ReplacesOnlyWhenComplete)
{
    const char data[] = "new";
    EXPECT_EQ(replaceFile(path("plain.bin").c_str(), data, 3), 1);
    EXPECT_EQ(readBytes("plain.bin"), (std::vector<uint8_t>{'n', 'e', 'w'}));
    EXPECT_EQ(replaceFile(path("plain.bin").c_str(), nullptr, 0), 1);
    EXPECT_TRUE(readBytes("plain.bin").empty());
    EXPECT_EQ(replaceFile((path("plain.bin") + "/x.bin").c_str(), data, 3), 0);  // a file in the way
    EXPECT_EQ(replaceFile(path("plain.bin").c_str(), data, -1), 0);
}

TEST_F(SafeWrite, TheFirstSaveMakesItsFolders)
{
    const char data[] = "new";
    ASSERT_EQ(replaceFile((path("share") + "/grumok/x.bin").c_str(), data, 3), 1);
    EXPECT_EQ(readBytes("share/grumok/x.bin").size(), 3u);
    struct stat st;
    ASSERT_EQ(stat(path("share/grumok").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(SafeWrite, WithoutAFolderNothingIsKept)
{
    // An installed game that knows no home folder: no file anywhere, the
    // working folder included, and the run goes on with what it has.
    configFolder = "";
    saveFolder = "";
    _mus_volume_100_ = 11;
    dumpConfig();
    play.level = 5;
    saveGame();
    EXPECT_EQ(play.saved, 4);
    EXPECT_EQ(loadGame(), 0);
    loadHiscores();
    EXPECT_GE(hiscores[0].score, 1000);  // the default table
    loadConfig();
    EXPECT_EQ(_mus_volume_100_, 11);
    struct stat st;
    for (const char* name : {"grumok.cfg", "hiscores.dat", "savegame.dat"})
        EXPECT_NE(stat(name, &st), 0) << name;
}
