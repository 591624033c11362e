// The options page: the volumes and flags it changes, its input delay and
// repeat, clicks on its lines, RESET TO DEFAULT, and the configuration file
// written on BACK TO MENU only after a change.
#include "audio/modplayer.h"
#include "audio/volumes.h"
#include "persist/hiscores.h"
#include "titlefixture.h"

#include <gtest/gtest.h>

#include <string>

using Options = TitleTest;

namespace {

constexpr int32_t U = KEY_UP, D = KEY_DOWN, L = KEY_LEFT, R = KEY_RIGHT, J = KEY_JUMP, S = KEY_START;

int32_t lineY(int32_t line)
{
    return 110 + 10 * line + 3;
}

}  // namespace

TEST_F(Options, VolumesStepByFiveWithinTheirRange)
{
    struct Case {
        int32_t line, before, input, after, mixer;
    };
    const Case cases[] = {
        {LINE_MUSIC, 80, R, 85, 108}, {LINE_MUSIC, 97, R, 100, 128}, {LINE_MUSIC, 100, R, 100, 128},
        {LINE_MUSIC, 3, L, 0, 0},     {LINE_MUSIC, 5, L, 0, 0},      {LINE_MUSIC, 85, L, 80, 102},
        {LINE_SFX, 55, R, 60, 76},    {LINE_SFX, 96, R, 100, 128},   {LINE_SFX, 4, L, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << " from " << c.before << " input " << c.input);
        SetUp();
        openOptions();
        cfgIndex = c.line;
        int32_t& percent = c.line == LINE_MUSIC ? _mus_volume_100_ : _sfx_volume_100_;
        percent = c.before;
        frame(c.input);
        EXPECT_EQ(percent, c.after);
        EXPECT_EQ(c.line == LINE_MUSIC ? _mus_volume_ : _sfx_volume_, c.mixer);
        if (c.line == LINE_MUSIC) {
            EXPECT_EQ(mp_volume.load(), c.mixer);
        }
        EXPECT_EQ(cfgChanged, 1);
        EXPECT_EQ(cfgCount, OPTION_DELAY);
    }
}

TEST_F(Options, FlagsAndTheSoundCheck)
{
    openOptions();
    cfgIndex = LINE_UP2JUMP;
    frame(L);
    EXPECT_EQ(cfgUp2Jump, 1);
    EXPECT_EQ(cfgChanged, 1);
    cfgCount = 0;
    frame(R);
    EXPECT_EQ(cfgUp2Jump, 0);

    // The sound check changes the music but not the file.
    openOptions();
    cfgIndex = LINE_SOUNDCHECK;
    frame(L);
    EXPECT_EQ(curMusic, 9);
    cfgCount = 0;
    frame(R);
    EXPECT_EQ(curMusic, 0);
    EXPECT_EQ(cfgCount, OPTION_DELAY);
    EXPECT_EQ(cfgChanged, 0);

    // Directions on the lines without a value do nothing.
    for (int32_t line : {LINE_KEYS, LINE_PAD, LINE_RESET, LINE_BACK}) {
        openOptions();
        cfgIndex = line;
        frame(R);
        EXPECT_EQ(cfgStatus, 0);
        EXPECT_EQ(cfgCount, 0);
        EXPECT_EQ(play.workflow, TITLE_OPTIONS_PAGE);
    }
}

// A held direction moves the cursor once, then every 11 frames.
TEST_F(Options, HeldDirectionRepeatsAfterTheDelay)
{
    openOptions();
    cfgIndex = LINE_RESET;
    std::string path;
    for (int f = 1; f <= 23; f++) {
        frame(0, D);
        path += char('0' + cfgIndex);
    }
    EXPECT_EQ(path, "77777777777000000000001");

    frame(U);
    EXPECT_EQ(cfgIndex, 1);  // the delay holds back even a release
    cfgCount = 0;
    frame(U);
    EXPECT_EQ(cfgIndex, 0);
    cfgCount = 0;
    frame(U);
    EXPECT_EQ(cfgIndex, 7);
}

// Held for 11 frames (about 180 ms), a key moves the cursor when it goes down
// and not again when it comes up; a press and release inside one frame still
// moves it once.
TEST_F(Options, OnePressMovesOneLine)
{
    openOptions();
    for (int f = 1; f <= 11; f++)
        frame(0, D);
    EXPECT_EQ(cfgIndex, 1);
    frame(D);
    frame(0);
    EXPECT_EQ(cfgIndex, 1);
    cfgCount = 0;
    frame(D);
    EXPECT_EQ(cfgIndex, 2);
}

TEST_F(Options, ClicksMoveTheCursorThenAct)
{
    openOptions();
    click(50, lineY(LINE_MUSIC));
    frame(0);
    EXPECT_EQ(cfgIndex, LINE_MUSIC);
    EXPECT_EQ(_mus_volume_100_, 80);
    click(200, lineY(LINE_MUSIC));
    frame(0);
    EXPECT_EQ(_mus_volume_100_, 85);
    cfgCount = 0;
    click(159, lineY(LINE_MUSIC));
    frame(0);
    EXPECT_EQ(_mus_volume_100_, 80);

    // A second click on CONFIGURE KEYS is a LEFT or RIGHT, not a start.
    click(50, lineY(LINE_KEYS));
    frame(0);
    click(50, lineY(LINE_KEYS));
    frame(0);
    click(250, lineY(LINE_KEYS));
    frame(0);
    EXPECT_EQ(cfgIndex, LINE_KEYS);
    EXPECT_EQ(cfgStatus, 0);

    // On BACK TO MENU the second click chooses it.
    click(50, lineY(LINE_BACK));
    frame(0);
    EXPECT_EQ(play.workflow, TITLE_OPTIONS_PAGE);
    click(50, lineY(LINE_BACK));
    frame(0);
    EXPECT_EQ(play.workflow, TITLE_OPTIONS);

    // Below the last line nothing is hit.
    openOptions();
    click(50, 190);
    frame(0);
    EXPECT_EQ(cfgIndex, 0);
}

TEST_F(Options, ConfigIsWrittenOnBackToMenuOnlyAfterAChange)
{
    struct Case {
        const char* what;
        int32_t line, input;  // the change made before leaving
        int32_t leaveWithEscape;
        bool written;
    };
    const Case cases[] = {
        {"nothing", LINE_KEYS, 0, 0, false},
        {"sound check", LINE_SOUNDCHECK, R, 0, false},
        {"music volume", LINE_MUSIC, L, 0, true},
        {"up to jump", LINE_UP2JUMP, R, 0, true},
        {"music volume, then Escape", LINE_MUSIC, L, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        openOptions();
        cfgIndex = c.line;
        frame(c.input);
        const int32_t volume = _mus_volume_100_;
        if (c.leaveWithEscape) {
            play.escape = controls.done = 1;
            frame(0);
            EXPECT_EQ(play.escape, 0);
            EXPECT_EQ(controls.done, 0);
        } else {
            cfgIndex = LINE_BACK;
            frame(S);
        }
        EXPECT_EQ(play.workflow, TITLE_OPTIONS);
        EXPECT_EQ(exists("grumok.cfg"), c.written);
        EXPECT_EQ(_mus_volume_100_, volume);
        if (c.written) {
            const std::vector<uint8_t> bytes = readBytes("grumok.cfg");
            const std::string text(bytes.begin(), bytes.end());
            EXPECT_NE(text.find("mus_volume=" + std::to_string(volume) + "\n"), std::string::npos);
            EXPECT_NE(text.find("up2jump=" + std::to_string(cfgUp2Jump) + "\n"), std::string::npos);
        }
    }
}

TEST_F(Options, ResetToDefault)
{
    openOptions();
    UP_KEY = 'w';
    JUMP_KEY = 'w';
    START_BUTTON = 3;
    cfgUp2Jump = 1;
    _mus_volume_100_ = 15;
    _sfx_volume_100_ = 100;
    hiscores[0].score = 99999;
    cfgIndex = LINE_RESET;
    frame(J);
    EXPECT_EQ(UP_KEY, DEFAULT_UP_KEY);
    EXPECT_EQ(JUMP_KEY, DEFAULT_JUMP_KEY);
    EXPECT_EQ(START_BUTTON, DEFAULT_START_BUTTON);
    EXPECT_EQ(cfgUp2Jump, 0);
    EXPECT_EQ(_mus_volume_100_, 80);
    EXPECT_EQ(_mus_volume_, 102);
    EXPECT_EQ(_sfx_volume_100_, 60);
    EXPECT_EQ(_sfx_volume_, 76);
    EXPECT_LT(hiscores[0].score, 1100);
    EXPECT_TRUE(exists("hiscores.dat"));
    EXPECT_EQ(cfgChanged, 1);
    EXPECT_EQ(cfgCount, OPTION_DELAY);
    EXPECT_FALSE(exists("grumok.cfg"));
    EXPECT_EQ(play.workflow, TITLE_OPTIONS_PAGE);
}
