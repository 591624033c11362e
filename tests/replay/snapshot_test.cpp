// Snapshots: restoring one and playing the same inputs again reaches the same
// state hash, so nothing a frame depends on lives outside the snapshot; the
// generator's position is part of it.
#include "../world/testmap.h"
#include "actors/actors.h"
#include "actors/boss.h"
#include "actors/monsters.h"
#include "app/replay.h"
#include "flow/gameloop.h"
#include "flow/snapshot.h"
#include "flow/statehash.h"
#include "input/keyhelper.h"
#include "support/dummyscreen.h"
#include "world/levelmap.h"
#include "world/playstate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Right for a while, jumps now and then, a stop, then left.
int32_t inputAt(int32_t frame)
{
    if (frame % 50 < 3)
        return KEY_RIGHT | KEY_JUMP;
    if (frame % 200 > 170)
        return KEY_LEFT;
    return frame % 90 > 80 ? 0 : KEY_RIGHT;
}

class Snapshots : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        openDummyScreen();
    }

    void SetUp() override
    {
        initVars();
        controls.done = 0;
        seedRandom(1234);
        setStart(16, 100, 0);
        // Blobbas and a bat to stomp or dodge, surprise blocks that draw from
        // the generator, breakable blocks, food and a pool.
        testmap::load({
            "..........................................................",
            ".......(((....SSS..........RRR.......((...................",
            "..........................................................",
            ".A...)*)....b......!......b.....)*)......b.......b........",
            "############...###############~~~~~########..#############",
            "############...###############~~~~~########..#############",
        });
        hero = Figure{};
        play.level = 3;
        placeFigure(&hero, levelMap.startx, dropStartY(levelMap.startx, levelMap.starty));
        // Chicks and a circling boss draw from the generator every frame.
        startMonster(200, 12 * 16, MONSTER_CHICK);
        startMonster(400, 12 * 16, MONSTER_CHICK);
        actors.bossMonster = Monster{};
        actors.bossMonster.x = 256;
        actors.bossMonster.y = 176;
        actors.bossMonster.dx = 1;
        actors.bossEnergy = BOSS_FULL_ENERGY;
        actors.bossCircleIndex = 0;
        bossSetState(BOSS_CIRCLING);
        play.frameNo = 0;
        play.energyLeft = START_ENERGY;
        play.airLeft = START_AIR;
        replayMode = REPLAY_FEED;
        inputHook = replayPoll;
    }

    void TearDown() override
    {
        bossSetState(BOSS_NONE);
        replayMode = 0;
        inputHook = nullptr;
    }

    // Plays frames from..to-1; returns the frame at which the level run ended, or to.
    static int32_t playFrames(int32_t from, int32_t to)
    {
        for (int32_t f = from; f < to; f++) {
            replayFeed.keys = inputAt(f);
            if (levelFrame(&hero) != RUN_ON)
                return f;
        }
        return to;
    }
};

}  // namespace

TEST_F(Snapshots, RestoredRunReachesTheSameStateAsTheFirst)
{
    ASSERT_EQ(playFrames(0, 300), 300);
    Snapshot at300;
    saveSnapshot(&at300);
    const uint64_t hashAt300 = stateHash();
    const int32_t firstEnd = playFrames(300, 1200);
    const uint64_t first = stateHash();
    const int32_t firstX = hero.x;

    ASSERT_EQ(restoreSnapshot(&at300), 1);
    EXPECT_EQ(stateHash(), hashAt300);
    EXPECT_EQ(playFrames(300, 1200), firstEnd);
    EXPECT_EQ(stateHash(), first);
    EXPECT_EQ(hero.x, firstX);
    // The run went somewhere: the hero moved and the map changed.
    EXPECT_NE(hashAt300, first);
}

TEST_F(Snapshots, RestoreTakesBackTheMapAndTheGenerator)
{
    Snapshot start;
    saveSnapshot(&start);
    const uint64_t map = mapHash();
    std::vector<int> draws;
    for (int i = 0; i < 5; i++)
        draws.push_back(std::rand());
    levelMap.mapData[0].code = 20;
    actors.monst[3].active = 1;
    actors.bossEnergy = 7;
    ASSERT_EQ(restoreSnapshot(&start), 1);
    EXPECT_EQ(mapHash(), map);
    EXPECT_EQ(actors.monst[3].active, start.actors.monst[3].active);
    EXPECT_EQ(actors.bossEnergy, start.actors.bossEnergy);
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(std::rand(), draws[size_t(i)]) << "draw " << i;
    // Restoring twice in a row works from either state array.
    ASSERT_EQ(restoreSnapshot(&start), 1);
    EXPECT_EQ(std::rand(), draws[0]);
}

TEST_F(Snapshots, AnotherLevelsSnapshotIsRefused)
{
    Snapshot here;
    saveSnapshot(&here);
    testmap::load({"A...", "####"});
    EXPECT_EQ(restoreSnapshot(&here), 0);
}

TEST(Random, SeededGeneratorDrawsWhatSrandDraws)
{
    for (uint32_t seed : {0u, 1u, 42u, 4000000000u}) {
        std::srand(seed);
        std::vector<int> expected;
        for (int i = 0; i < 100; i++)
            expected.push_back(std::rand());
        seedRandom(seed);
        for (int i = 0; i < 100; i++)
            ASSERT_EQ(std::rand(), expected[size_t(i)]) << "seed " << seed << " draw " << i;
    }
}

TEST(Random, SaveAfterSrandKeepsTheSequence)
{
    std::srand(99);
    std::vector<int> expected;
    for (int i = 0; i < 20; i++)
        expected.push_back(std::rand());
    std::srand(99);
    for (int i = 0; i < 10; i++)
        std::rand();
    std::array<int32_t, RANDOM_STATE_WORDS> state;
    saveRandom(state.data());
    for (int i = 10; i < 20; i++)
        ASSERT_EQ(std::rand(), expected[size_t(i)]);
    restoreRandom(state.data());
    for (int i = 10; i < 20; i++)
        ASSERT_EQ(std::rand(), expected[size_t(i)]);
}
