// The configuration file: the byte-position search, atoi reading, the
// clamping and flag rules, and the written file reading back.
#include "app/startup.h"
#include "audio/modplayer.h"
#include "audio/volumes.h"
#include "filefolder.h"
#include "input/keyhelper.h"
#include "persist/config.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Every setting the file can touch, so a case can check that nothing but
// its own setting moved.
int32_t* const allSettings[] = {
    &_mus_volume_100_, &_sfx_volume_100_, &mpFlags,        &mpResamplingMode, &mpReverbDepth,
    &mpReverbDelay,    &mpBassAmount,     &mpBassRange,    &mpSurroundDepth,  &mpSurroundDelay,
    &cfgUp2Jump,       &UP_KEY,           &DOWN_KEY,       &LEFT_KEY,         &RIGHT_KEY,
    &JUMP_KEY,         &START_KEY,        &JUMP_BUTTON,    &START_BUTTON,     &PAUSE_BUTTON,
    &UP_BUTTON,        &DOWN_BUTTON,      &LEFT_BUTTON,    &RIGHT_BUTTON,     &ESCAPE_BUTTON,
};
// The number of entries in allSettings, so snapshot indexes line up with the failure messages.
constexpr size_t NUM_SETTINGS = sizeof allSettings / sizeof allSettings[0];

// The baseline each case starts from. With mpFlags at 3 the file is written with OVERSAMPLING=1
// and NOISE_REDUCTION=1, and a REVERB flag adds 4 to it.
void setDefaults()
{
    _mus_volume_100_ = 80;
    _sfx_volume_100_ = 60;
    mpFlags = 3;
    mpResamplingMode = 1;
    mpReverbDepth = mpReverbDelay = mpBassAmount = mpBassRange = mpSurroundDepth = mpSurroundDelay = 0;
    cfgUp2Jump = 0;
    resetDefaultControls();
}

// Copies the values in allSettings order, so before[i] and the setting it came from share an
// index.
std::vector<int32_t> snapshot()
{
    std::vector<int32_t> v;
    for (int32_t* p : allSettings)
        v.push_back(*p);
    return v;
}

// Passes the raw bytes with an explicit length, so the text needs no terminator and may hold NUL
// bytes.
void apply(const std::string& text)
{
    applyConfig(reinterpret_cast<const uint8_t*>(text.data()), int32_t(text.size()));
}

struct Case {
    const char* text;
    // When this is null, every setting must keep its default value.
    int32_t* setting;  // null: nothing may change
    int32_t expected;
};

}  // namespace

// A name is found anywhere in the text, even inside another word or after other text. Numbers are
// read the way atoi reads them: leading spaces are skipped, trailing junk is ignored, and text
// gives 0. Values are clamped to their ranges, for example reverb delay 0 becomes 40 and surround
// delay 1 becomes 5. Out-of-range resampling modes and negative keys or buttons are dropped. For a
// repeated name the later line wins.
TEST(Config, EachLineFollowsItsRule)
{
    const Case cases[] = {
        {"mus_volume=150\n", &_mus_volume_100_, 100},
        {"mus_volume=-5\n", &_mus_volume_100_, 100},
        {"mus_volume=0\n", &_mus_volume_100_, 0},
        {"sfx_volume=0\n", &_sfx_volume_100_, 0},
        {"sfx_volume=  42abc\n", &_sfx_volume_100_, 42},
        {"sfx_volume=abc\n", &_sfx_volume_100_, 0},
        {"sfx_volume=99999999999\n", &_sfx_volume_100_, 100},
        {"xmus_volume=20\n", &_mus_volume_100_, 20},
        {"[audio] mus_volume=20;sfx", &_mus_volume_100_, 20},
        {"mus_volume=10\nmus_volume=20\n", &_mus_volume_100_, 20},
        {"mpFlagsOVERSAMPLING=0\n", nullptr, 0},
        {"mpFlagsNOISE_REDUCTION=0\n", nullptr, 0},
        {"mpFlagsREVERB=1\n", &mpFlags, 3 | 4},
        {"mpFlagsREVERB=2\n", nullptr, 0},
        {"mpFlagsMEGABASS=1\n", &mpFlags, 3 | 8},
        {"mpFlagsSURROUND=1\n", &mpFlags, 3 | 16},
        {"mpResamplingMode=7\n", nullptr, 0},
        {"mpResamplingMode=3\n", &mpResamplingMode, 3},
        {"mpResamplingMode=0\n", &mpResamplingMode, 0},
        {"mpResamplingMode=-1\n", nullptr, 0},
        {"mpReverbDepth=101\n", &mpReverbDepth, 100},
        {"mpReverbDelay=0\n", &mpReverbDelay, 40},
        {"mpReverbDelay=999\n", &mpReverbDelay, 200},
        {"mpBassAmount=-4\n", nullptr, 0},
        {"mpBassRange=5\n", &mpBassRange, 10},
        {"mpSurroundDepth=77\n", &mpSurroundDepth, 77},
        {"mpSurroundDelay=41\n", &mpSurroundDelay, 40},
        {"mpSurroundDelay=1\n", &mpSurroundDelay, 5},
        {"up2jump=7\n", &cfgUp2Jump, 1},
        {"up2jump=1\nup2jump=0\n", nullptr, 0},
        {"mus_volume=80\nup2jump=1\n", &cfgUp2Jump, 1},
        // Nine bytes, and a last line without its newline, are too short to search.
        {"up2jump=1", nullptr, 0},
        {"sfx_volume=9\nup2jump=1", &_sfx_volume_100_, 9},
        {"k_jump=x\n", &JUMP_KEY, 120},
        {"k_jump=32\n", &JUMP_KEY, 32},
        {"k_start=Q\n", &START_KEY, 0},
        {"k_left=-3\n", nullptr, 0},
        {"k_pause=a\nj_pause=2\n", nullptr, 0},
        {"j_start=-1\n", nullptr, 0},
        {"j_start=3\n", &START_BUTTON, 3},
        {"j_up=4\n", &UP_BUTTON, 4},
        {"j_up=4", nullptr, 0},
        {"jj_down=9\n", &DOWN_BUTTON, 9},
        // The search for a name stops once both its values are found.
        {"k_right=a\nj_right=2\nk_right=b\n", &RIGHT_KEY, 'a'},
        {"k_right=a\nk_right=b\nj_right=2\n", &RIGHT_KEY, 'b'},
        {"j_right=1\nj_right=5\n", &RIGHT_BUTTON, 5},
    };
    for (const Case& c : cases) {
        // Restores the defaults before each case, so one case cannot leak into the next.
        setDefaults();
        std::vector<int32_t> before = snapshot();
        apply(c.text);
        for (size_t i = 0; i < NUM_SETTINGS; i++) {
            // Every setting is checked, so a rule that writes a neighbouring setting fails here
            // too.
            int32_t want = allSettings[i] == c.setting ? c.expected : before[i];
            EXPECT_EQ(*allSettings[i], want) << "setting " << i << " after \"" << c.text << "\"";
        }
    }
}

TEST(Config, DamagedTextsNeverCrash)
{
    std::string garbage;
    // A fixed seed gives the same 4096 pseudo-random bytes on every run. Each byte comes from bits
    // 16 to 23 of the linear congruential state.
    unsigned x = 12345;
    for (int i = 0; i < 4096; i++) {
        x = x * 1103515245u + 12345u;
        garbage += char(x >> 16);
    }
    // Several texts stop right after the equals sign. The zero-prefixed text gets an explicit
    // length of 26, because building it from the literal alone would stop at the first NUL.
    const std::string texts[] = {
        garbage,
        std::string("mus_volume=", 11),
        std::string("k_jump=", 7),
        std::string("\0\0\0\0\0\0\0\0\0\0\0\0mus_volume=33\n", 26),
        "mpFlagsNOISE_REDUCTION=",
        "j_jump=",
        "",
    };
    for (const std::string& t : texts) {
        setDefaults();
        apply(t);
    }
    // Feeding the zero-prefixed text again checks that the leading NUL bytes do not hide the line
    // after them.
    setDefaults();
    apply(texts[3]);
    EXPECT_EQ(_mus_volume_100_, 33);
    // The test only passes if a null buffer with a length of 100 returns without a crash.
    applyConfig(nullptr, 100);
}

// A folder of nullptr or a relative folder is joined under "./", and an absolute folder is used as
// given. An empty folder gives nullptr. The result lives in fname_buf, and an overlong name is cut
// to FNAME_BUF_SIZE - 1 characters.
TEST(Config, FileNamesFollowThePathRule)
{
    EXPECT_STREQ(filename(nullptr, "grumok", "cfg"), "./grumok.cfg");
    EXPECT_STREQ(filename("saves", "hiscores", "dat"), "./saves/hiscores.dat");
    EXPECT_STREQ(filename("/home/p/.config/grumok", "grumok", "cfg"), "/home/p/.config/grumok/grumok.cfg");
    EXPECT_EQ(filename("", "grumok", "cfg"), nullptr);  // an installed game without a home keeps nothing
    EXPECT_EQ(filename(nullptr, "savegame", "dat"), fname_buf);
    std::string longName(2000, 'n');
    EXPECT_EQ(std::strlen(filename("dir", longName.c_str(), "dat")), size_t(FNAME_BUF_SIZE - 1));
    getConfigFolder();
    // In the test environment getConfigFolder is expected to leave configFolder null.
    EXPECT_EQ(configFolder, nullptr);
}

// The file folder fixture keeps each test's grumok.cfg apart. readBack reads it through the same
// loadConfig the game uses.
class ConfigFile : public FileFolderTest {
protected:
    void readBack() { loadConfig(); }
};

// The written zeros come back clamped: reverb delay 0 becomes 40, bass range 0 becomes 10 and
// surround delay 0 becomes 5, while mpFlags stays 3.
TEST_F(ConfigFile, DefaultsAreWrittenInTheirOrderAndReadBackClamped)
{
    setDefaults();
    dumpConfig();
    std::vector<uint8_t> bytes = readBytes("grumok.cfg");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "mus_volume=80\nsfx_volume=60\nj_jump=0\nj_pause=6\nj_start=7\nj_up=1\nj_down=4\nj_left=8\n"
              "j_right=2\nj_escape=6\nmpFlagsOVERSAMPLING=1\nmpResamplingMode=1\nmpFlagsNOISE_REDUCTION=1\n"
              "mpFlagsREVERB=0\nmpReverbDepth=0\nmpReverbDelay=0\nmpFlagsMEGABASS=0\nmpBassAmount=0\n"
              "mpBassRange=0\nmpFlagsSURROUND=0\nmpSurroundDepth=0\nmpSurroundDelay=0\nup2jump=0\n"
              "k_jump=306\nk_start=13\nk_up=273\nk_down=274\nk_left=276\nk_right=275\n");
    // After the write, only the final file name is left in the folder.
    EXPECT_FALSE(exists("grumok.cfg.tmp"));

    readBack();
    EXPECT_EQ(mpReverbDelay, 40);
    EXPECT_EQ(mpBassRange, 10);
    EXPECT_EQ(mpSurroundDelay, 5);
    EXPECT_EQ(mpFlags, 3);
}

TEST_F(ConfigFile, ChangedSettingsReadBackEqual)
{
    setDefaults();
    _mus_volume_100_ = 35;
    _sfx_volume_100_ = 100;
    JUMP_BUTTON = 2;
    START_BUTTON = -1;
    PAUSE_BUTTON = 9;
    UP_BUTTON = 16;
    DOWN_BUTTON = 3;
    LEFT_BUTTON = 11;
    RIGHT_BUTTON = 0;
    ESCAPE_BUTTON = 10;
    mpFlags = 31;
    mpResamplingMode = 2;
    mpReverbDepth = 55;
    mpReverbDelay = 120;
    mpBassAmount = 100;
    mpBassRange = 10;
    mpSurroundDepth = 0;
    mpSurroundDelay = 40;
    cfgUp2Jump = 5;
    JUMP_KEY = 'z';
    START_KEY = 32;
    LEFT_KEY = 'a';
    RIGHT_KEY = 'd';
    UP_KEY = 'w';
    DOWN_KEY = 's';
    dumpConfig();
    // up2jump is written as 5 but reads back as 1, so the expected snapshot holds 1.
    cfgUp2Jump = 1;
    std::vector<int32_t> written = snapshot();

    setDefaults();
    START_BUTTON = -1;  // "j_start=-1" is not applied
    PAUSE_BUTTON = 9;   // "j_pause" is not applied
    readBack();
    EXPECT_EQ(snapshot(), written);
}

TEST_F(ConfigFile, MissingOrEmptyFileChangesNothing)
{
    setDefaults();
    // A value below the reverb delay clamp would show any clamping, even though nothing is read.
    mpReverbDelay = 0;
    std::vector<int32_t> before = snapshot();
    loadConfig();
    EXPECT_EQ(snapshot(), before);
    writeBytes("grumok.cfg", {});
    loadConfig();
    EXPECT_EQ(snapshot(), before);
    // Thirteen bytes ending in a newline are long enough to be searched, unlike the nine-byte
    // case.
    writeBytes("grumok.cfg", {'m', 'u', 's', '_', 'v', 'o', 'l', 'u', 'm', 'e', '=', '7', '\n'});
    loadConfig();
    EXPECT_EQ(_mus_volume_100_, 7);
}
