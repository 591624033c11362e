// The control poll's hook: recording keeps every field of the input state
// where it belongs, and playing puts each back into its own global.
#include "app/replay.h"
#include "gfx/fpshelper.h"
#include "input/keyhelper.h"

#include <gtest/gtest.h>

namespace {

// Sets every global that replayPoll records, each to a distinct value. base shifts the numeric
// ones so that a played-back value can be told apart from the one set just before playing.
void setInputs(int32_t base)
{
    controls.lastKey = KEY_LEFT | KEY_JUMP;
    controls.lastKeyTyped = KEY_DOWN;
    controls.lastKeySym = 300 + base;
    controls.lastJButton = 4 + base;
    controls.lastMouse = 2 + base;
    controls.lastmx = 100 + base;
    controls.lastmy = 50 + base;
    controls.done = 1;
    windowClosed = 0;
    skipFrame = 1;
}

class ReplayPoll : public ::testing::Test {
protected:
    // Resets the globals the tests change, so that a later test does not run in record or play
    // mode or with a done flag left set.
    void TearDown() override
    {
        replayMode = 0;
        controls.done = 0;
        skipFrame = 0;
        windowClosed = 0;
    }
};

}  // namespace

TEST_F(ReplayPoll, RecordingKeepsEachFieldInItsPlace)
{
    // replayPoll appends to the global `replay`, so the test clears it and restarts at frame 0.
    clearReplay(&replay, START_LEVEL, 1, 1, 60);
    replayMode = REPLAY_RECORD;
    replayFrameIndex = 0;
    setInputs(0);
    replayPoll();
    ASSERT_EQ(replay.frames, 1);
    const ReplayFrame& f = replay.runs[0].frame;
    EXPECT_EQ(f.keys, KEY_LEFT | KEY_JUMP);
    EXPECT_EQ(f.typed, KEY_DOWN);
    EXPECT_EQ(f.sym, 300);
    EXPECT_EQ(f.jbutton, 4);
    EXPECT_EQ(f.mouse, 2);
    EXPECT_EQ(f.mx, 100);
    EXPECT_EQ(f.my, 50);
    EXPECT_EQ(f.done, 1);
    // windowClosed was set to 0 by setInputs, and recording copies it into `closed`.
    EXPECT_EQ(f.closed, 0);
    EXPECT_EQ(f.music, 0);  // no module plays in a test
    EXPECT_EQ(f.skip, 1);
    // The first frame is a check frame.
    ASSERT_EQ(replay.checkCount, 1);
    EXPECT_EQ(replay.checks[0].frame, 0);
}

TEST_F(ReplayPoll, PlayingPutsEachFieldBack)
{
    clearReplay(&replay, START_LEVEL, 1, 1, 60);
    setInputs(7);
    windowClosed = 1;
    replayMode = REPLAY_RECORD;
    replayFrameIndex = 0;
    replayPoll();
    // Drops the check that recording adds at frame 0, leaving only the recorded frame to play.
    replay.checkCount = 0;

    // Overwrites the globals with base 0 values and zeros, so values such as 307 or 11 afterwards
    // can only have come from the recorded frame.
    setInputs(0);
    controls.lastKey = 0;
    controls.done = 0;
    windowClosed = 0;
    skipFrame = 0;
    replayMode = REPLAY_PLAY;
    replayFrameIndex = 0;
    replayPoll();
    EXPECT_EQ(controls.lastKey, KEY_LEFT | KEY_JUMP);
    EXPECT_EQ(controls.lastKeyTyped, KEY_DOWN);
    EXPECT_EQ(controls.lastKeySym, 307);
    EXPECT_EQ(controls.lastJButton, 11);
    EXPECT_EQ(controls.lastMouse, 9);
    EXPECT_EQ(controls.lastmx, 107);
    EXPECT_EQ(controls.lastmy, 57);
    EXPECT_EQ(controls.done, 1);
    EXPECT_EQ(windowClosed, 1);
    EXPECT_EQ(skipFrame, 1);
    // Playing one frame advances the index by one.
    EXPECT_EQ(replayFrameIndex, 1);
}
