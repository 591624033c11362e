// A playback that drifts names the first frame that went wrong: a replay with
// one frame's input changed reports exactly that frame through its per-frame
// trace, and a replay without a trace (version 1) the second it happened in.
#include "../world/testmap.h"
#include "actors/monsters.h"
#include "app/replay.h"
#include "flow/gameloop.h"
#include "flow/snapshot.h"
#include "input/keyhelper.h"
#include "support/dummyscreen.h"
#include "world/levelmap.h"
#include "world/playstate.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t FRAMES = 400;

Replay recorded;

// Right with a jump now and then, a short stop every 90 frames.
int32_t inputAt(int32_t frame)
{
    if (frame % 50 < 3)
        return KEY_RIGHT | KEY_JUMP;
    return frame % 90 > 84 ? 0 : KEY_RIGHT;
}

class Drift : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        openDummyScreen();
    }

    void TearDown() override
    {
        replayMode = 0;
        inputHook = nullptr;
        levelFrameHook = nullptr;
    }

    // The same level start for the recording and every playback.
    static void startRun(int32_t mode)
    {
        initVars();
        controls.done = 0;
        seedRandom(99);
        setStart(16, 100, 0);
        // A pit to jump, blocks to bump, chicks that draw from the generator.
        testmap::load({
            "......................................................",
            ".......(((.............................((.............",
            "......................................................",
            ".A...)*)..........!.............)*)...................",
            "############...#######################...#############",
            "############...#######################...#############",
        });
        hero = Figure{};
        play.level = 3;
        placeFigure(&hero, levelMap.startx, dropStartY(levelMap.startx, levelMap.starty));
        startMonster(200, 12 * 16, MONSTER_CHICK);
        startMonster(500, 12 * 16, MONSTER_CHICK);
        play.frameNo = 0;
        play.energyLeft = START_ENERGY;
        play.airLeft = START_AIR;
        play.flagInWater = 0;
        play.pooAction = 0;
        play.t2go = 0;
        play.messageString[0] = 0;
        replayMode = mode;
        replayBegin();
    }

    static void record()
    {
        startRun(REPLAY_FEED | REPLAY_RECORD);
        clearReplay(&replay, START_LEVEL, 3, 99, 60);
        for (int32_t f = 0; f < FRAMES; f++) {
            replayFeed.keys = inputAt(f);
            ASSERT_EQ(levelFrame(&hero), RUN_ON) << "frame " << f;
        }
        recorded = replay;
    }

    // The recording with the held controls of frame `changed` replaced.
    static void loadChanged(int32_t changed, int32_t keys)
    {
        clearReplay(&replay, START_LEVEL, 3, 99, 60);
        for (int32_t f = 0; f < recorded.frames; f++) {
            ReplayFrame frame = *replayFrameAt(&recorded, f);
            if (f == changed)
                frame.keys = keys;
            appendFrame(&replay, &frame);
        }
        replay.checkCount = recorded.checkCount;
        replay.checks = recorded.checks;
        replay.traceCount = recorded.traceCount;
        replay.trace = recorded.trace;
    }

    // Plays all but the last recorded frame, so the input never runs out.
    static void playReplay()
    {
        startRun(REPLAY_PLAY);
        for (int32_t f = 0; f < FRAMES - 1; f++)
            ASSERT_EQ(levelFrame(&hero), RUN_ON) << "frame " << f;
    }
};

}  // namespace

TEST_F(Drift, ChangedInputIsReportedAtItsFrame)
{
    record();
    ASSERT_EQ(recorded.traceCount, FRAMES);
    ASSERT_EQ(recorded.checkCount, 7);

    loadChanged(-1, 0);
    playReplay();
    EXPECT_EQ(replayFirstDrift, -1);
    EXPECT_EQ(replayWrongFrame, -1);

    struct Case {
        int32_t frame, keys;
    };
    // Mid-second, the first frame of a second, a jump not taken, a step back.
    const Case cases[] = {{137, KEY_LEFT}, {180, 0}, {250, KEY_RIGHT}, {301, KEY_LEFT | KEY_JUMP}};
    for (const Case& c : cases) {
        loadChanged(c.frame, c.keys);
        playReplay();
        EXPECT_EQ(replayWrongFrame, c.frame) << "input changed at frame " << c.frame;
        EXPECT_EQ(replayFirstDrift, c.frame + 1) << "input changed at frame " << c.frame;
    }

    // Without the trace only the per-second check sees it: the report
    // names the check frame after the change, and no single frame.
    loadChanged(137, KEY_LEFT);
    replay.traceCount = 0;
    playReplay();
    EXPECT_EQ(replayWrongFrame, -1);
    EXPECT_EQ(replayFirstDrift, 180);
}
