// The level loop's frame and the ends of a level run, on small maps built in
// the test, with the display and sound drivers stubbed by SDL's dummies.
#include "../world/testmap.h"
#include "actors/monsters.h"
#include "flow/drawscreen.h"
#include "flow/gameloop.h"
#include "flow/scriptedinput.h"
#include "gfx/fpshelper.h"
#include "gfx/imageset.h"
#include "gfx/video.h"
#include "input/keyhelper.h"
#include "support/dummyscreen.h"
#include "world/levelmap.h"
#include "world/playstate.h"
#include "world/scroll.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <vector>
#include <string>

namespace {

// Each test starts from fresh play variables on a 20-column map with ground in row 14 and the
// water pool, the hero standing dry at x 32 on level 3, past the get-ready phase and with full
// energy and air.
class GameLoop : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        openDummyScreen();
        // The boss reset loads its picture sheet when none is loaded; the
        // tests run without the data archives.
        if (!boss_surface)
            boss_surface = SDL_CreateRGBSurface(0, 224, 64, 16, 0, 0, 0, 0);
    }

    // initVars runs first so that the settings below are not overwritten; the hero is reset to a
    // blank Figure before placeFigure so nothing from the previous test carries over.
    void SetUp() override
    {
        initVars();
        controls.lastKeyTyped = 0;
        controls.done = 0;
        setStart(16, 100, 0);
        // A pool of water on the right: columns 10..12, rows 12 and 13.
        testmap::load({
            "....................",
            "..........~~~.......",
            "..........~~~.......",
            "####################",
        });
        hero = Figure{};
        play.level = 3;
        placeFigure(&hero, 32, 12 * 16);
        // One frame past GET_READY_FRAMES, so levelFrame reads keys and spends energy and air from
        // the first call.
        play.frameNo = GET_READY_FRAMES + 1;
        play.energyLeft = START_ENERGY;
        play.airLeft = START_AIR;
        play.flagInWater = 0;
    }
};

}  // namespace

// With the hero inactive, idleFrames 2 gives one more RUN_ON frame and then RUN_LIFE_LOST; with
// escape set, the frame reports RUN_ESCAPE instead.
TEST_F(GameLoop, DeathCountdownEndsTheRunWhenTheWaitIsOver)
{
    hero.active = 0;
    hero.idleFrames = 2;
    EXPECT_EQ(levelFrame(&hero), RUN_ON);
    EXPECT_EQ(levelFrame(&hero), RUN_LIFE_LOST);

    hero.idleFrames = 1;
    play.escape = 1;
    EXPECT_EQ(levelFrame(&hero), RUN_ESCAPE);
}

// Escape takes precedence over completion: once it is set, the frame reports RUN_ESCAPE whether
// madeIt is set or not.
TEST_F(GameLoop, ReachingTheExitOrEscapingEndsTheRun)
{
    hero.madeIt = 1;
    EXPECT_EQ(levelFrame(&hero), RUN_LEVEL_COMPLETE);
    play.escape = 1;
    EXPECT_EQ(levelFrame(&hero), RUN_ESCAPE);
    hero.madeIt = 0;
    EXPECT_EQ(levelFrame(&hero), RUN_ESCAPE);
}

// The request is consumed and turned into madeIt 3 within a frame that still returns RUN_ON;
// completion is only reported on the next frame.
TEST_F(GameLoop, SkipRequestFinishesTheLevel)
{
    play.cheatStruct.skipRequest = 1;
    EXPECT_EQ(levelFrame(&hero), RUN_ON);
    EXPECT_EQ(hero.madeIt, 3);
    EXPECT_EQ(play.cheatStruct.skipRequest, 0);
    EXPECT_EQ(levelFrame(&hero), RUN_LEVEL_COMPLETE);
}

// GET_READY_FRAMES + 1 frames from frame 0: each clears the typed and held keys, so KEY_START
// never pauses, and the count ends at the value SetUp starts from.
TEST_F(GameLoop, GetReadyPhaseIgnoresKeys)
{
    play.frameNo = 0;
    for (int i = 0; i <= GET_READY_FRAMES; i++) {
        controls.lastKeyTyped = KEY_START;
        controls.lastKey = KEY_RIGHT;
        ASSERT_EQ(levelFrame(&hero), RUN_ON);
        EXPECT_EQ(controls.lastKeyTyped, 0);
        EXPECT_EQ(controls.lastKey, 0);
        EXPECT_EQ(play.paused, 0);
    }
    EXPECT_EQ(play.frameNo, GET_READY_FRAMES + 1);
}

TEST_F(GameLoop, StarvationKillsOnce)
{
    play.energyLeft = 0;
    levelFrame(&hero);
    EXPECT_NE(hero.deathKind, 0);
}

// x 160 is column 10, inside the pool. Air 3 drops one per frame: 2, then 1 with no death yet,
// then 0 and a death. On land 1496 gains two to 1498, 1498 then holds for a frame, and 1497 gains
// two to 1499.
TEST_F(GameLoop, BreathRunsOutUnderWaterAndRefillsOnLand)
{
    placeFigure(&hero, 10 * 16, 12 * 16);
    play.airLeft = 3;
    levelFrame(&hero);
    EXPECT_EQ(play.airLeft, 2);
    EXPECT_EQ(play.flagInWater, 1);
    levelFrame(&hero);
    EXPECT_EQ(hero.deathKind, 0);
    levelFrame(&hero);
    EXPECT_EQ(play.airLeft, 0);
    EXPECT_NE(hero.deathKind, 0);

    placeFigure(&hero, 32, 12 * 16);
    play.airLeft = 1496;
    levelFrame(&hero);
    EXPECT_EQ(play.airLeft, 1498);
    EXPECT_EQ(play.flagInWater, 0);
    levelFrame(&hero);
    EXPECT_EQ(play.airLeft, 1498);
    play.airLeft = 1497;
    levelFrame(&hero);
    EXPECT_EQ(play.airLeft, 1499);
}

// A return of 0 means play goes on: one life fewer, the same level, and the message and pooAction
// cleared.
TEST_F(GameLoop, LifeLostRestartsTheSameLevel)
{
    play.lives = 3;
    std::strcpy(play.messageString, "OUCH!");
    play.pooAction = 1;
    EXPECT_EQ(endRun(RUN_LIFE_LOST, &hero, 0), 0);
    EXPECT_EQ(play.lives, 2);
    EXPECT_EQ(play.level, 3);
    EXPECT_EQ(play.messageString[0], 0);
    EXPECT_EQ(play.pooAction, 0);
}

// The start point is moved first so its reset to 16, 100, 0 can be seen; the scripted tap of
// START_KEY answers the tally screen that endRun shows. Level 3 completed gives saved 3 and level
// 4.
TEST_F(GameLoop, LevelCompleteAdvancesAndSaves)
{
    setStart(200, 40, 1);
    play.musicReload = 0;
    scripted::Session tally(scripted::tap(START_KEY));
    EXPECT_EQ(endRun(RUN_LEVEL_COMPLETE, &hero, 0), 0);
    EXPECT_EQ(play.level, 4);
    EXPECT_EQ(play.saved, 3);
    EXPECT_EQ(play.musicReload, 1);
    EXPECT_EQ(levelMap.startx, 16);
    EXPECT_EQ(levelMap.starty, 100);
    EXPECT_EQ(levelMap.startf, 0);
}

// From play, escape returns 0 and goes back to the title with score, lives and rank reset; a
// second escape from the title returns 1, and so does escape from the test map when the last
// argument is 1.
TEST_F(GameLoop, EscapeFromPlayReturnsToTheTitleAndFromTheTitleEndsTheGame)
{
    play.score = 1234;
    play.lives = 1;
    play.escape = 1;
    EXPECT_EQ(endRun(RUN_ESCAPE, &hero, 0), 0);
    EXPECT_EQ(play.level, 0);
    EXPECT_EQ(play.score, 0);
    EXPECT_EQ(play.lives, 3);
    EXPECT_EQ(play.escape, 0);
    EXPECT_EQ(play.hsRank, -1);

    play.escape = 1;
    EXPECT_EQ(endRun(RUN_ESCAPE, &hero, 0), 1);

    play.level = -1;  // the test map
    play.escape = 1;
    EXPECT_EQ(endRun(RUN_ESCAPE, &hero, 1), 1);
}

// Workflow 2 continues after the saved level (4 gives 5); workflow 1 starts level 1 once the
// scripted START tap passes the story screen; workflow 5 returns 1 with escape set.
TEST_F(GameLoop, MenuChoices)
{
    play.level = 0;
    play.saved = 4;
    play.workflow = 2;
    EXPECT_EQ(endRun(RUN_MENU_CHOICE, &hero, 0), 0);
    EXPECT_EQ(play.level, 5);

    play.level = 0;
    play.workflow = 1;
    {
        scripted::Session story(scripted::tap(START_KEY));
        EXPECT_EQ(endRun(RUN_MENU_CHOICE, &hero, 0), 0);
    }
    EXPECT_EQ(play.level, 1);

    play.level = 0;
    play.workflow = 5;
    EXPECT_EQ(endRun(RUN_MENU_CHOICE, &hero, 0), 1);
    EXPECT_EQ(play.escape, 1);
}

TEST_F(GameLoop, TestMapIsPlayedAgainAfterItIsWon)
{
    play.level = -1;
    scripted::Session tally(scripted::tap(START_KEY));
    EXPECT_EQ(endRun(RUN_LEVEL_COMPLETE, &hero, 1), 0);
    EXPECT_EQ(play.level, -1);
}

// Column 0 holds a ladder in rows 12 and 13; row 14 is ground except the pit in column 2 (x 32 to
// 47).
TEST(LevelStart, DropOfTheStartPoint)
{
    setStart(16, 100, 1);
    testmap::load({
        "l...................",
        "l...................",
        "##.#################",
    });
    struct Case {
        int32_t x, y, expected;
    };
    const Case cases[] = {
        {16, 100, 13 * 16},  // onto the ground in row 14
        {0, 0, 11 * 16},     // onto the top of the ladder in row 12
        {32, 100, 100},      // above the pit: stays at the start point and falls
        {40, 50, 50},
        {-16, 7, 7},         // left of the map counts as wall
    };
    for (const Case& c : cases)
        EXPECT_EQ(dropStartY(c.x, c.y), c.expected) << c.x << "," << c.y;
}

// The cases fit four levels to a track: 1 to 4 give track 1, 29 to 32 track 8, and 33 and 34 track
// 9, while the title and the test map give 0.
TEST(LevelStart, MusicTrackPerLevel)
{
    const std::pair<int32_t, int32_t> cases[] = {
        {-1, 0}, {0, 0}, {1, 1}, {4, 1}, {5, 2}, {8, 2}, {29, 8}, {32, 8}, {33, 9}, {34, 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(levelTrack(c.first), c.second) << c.first;
}

// The cases fit value * 94 / full rounded down: 1582 * 94 = 148708 is under 148800 and gives 0,
// 1583 * 94 = 148802 gives 1, and 9 * 94 / 100 = 8.46 gives 8.
TEST(Hud, BarLengths)
{
    const struct {
        int32_t value, full, width;
    } cases[] = {
        {148800, 148800, 94}, {1582, 148800, 0}, {1583, 148800, 1}, {74400, 148800, 47},
        {1500, 1500, 94}, {1499, 1500, 93}, {15, 1500, 0}, {16, 1500, 1}, {0, 1500, 0},
        {100, 100, 94}, {50, 100, 47}, {9, 100, 8}, {1, 100, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hudBarWidth(c.value, c.full), c.width) << c.value << "/" << c.full;
}

namespace {

// Writes the rows as the loose level file `path`, as levelc would.
void writeLevel(const char* path, const std::vector<std::string>& rows)
{
    std::vector<uint8_t> file = testmap::build(rows);
    FILE* f = std::fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
}

}  // namespace

// The start marker A in column 1, row 12 gives x 16, and the start point drops onto the ground.
TEST_F(GameLoop, LevelStartPlacesTheHeroAndResetsTheLevelState)
{
    writeLevel("level05.bin", {
        "....................",
        ".A..................",
        "....................",
        "####################",
    });
    play.level = 5;
    play.musicReload = 0;
    play.energyLeft = 5;
    play.airLeft = 7;
    play.paused = 1;
    play.drawBackground = 0;
    play.frameNo = 99;
    hero.madeIt = 1;
    startLevel(&hero, 0);
    EXPECT_EQ(hero.active, 1);
    EXPECT_EQ(hero.madeIt, 0);
    EXPECT_EQ(hero.x, 16);
    EXPECT_EQ(hero.y, 13 * 16);  // dropped from row 12 onto the ground of row 14
    EXPECT_EQ(play.energyLeft, START_ENERGY);
    EXPECT_EQ(play.airLeft, START_AIR);
    EXPECT_EQ(play.paused, 0);
    EXPECT_EQ(play.drawBackground, 1);
    EXPECT_EQ(play.frameNo, 0);

    // The test map is the loose maps/test.bin.
    std::remove("maps/test.bin");
    // The result is ignored, so a maps folder left by an earlier run does no harm.
    mkdir("maps", 0755);
    writeLevel("maps/test.bin", {
        "....................",
        "..........A.........",
        "....................",
        "####################",
    });
    play.level = -1;
    startLevel(&hero, 1);
    // The marker in column 10 of the test map gives x 160.
    EXPECT_EQ(hero.x, 160);
}

// The title level leaves the hero inactive even with a death kind set, and its frames keep
// returning RUN_ON instead of starting the death countdown.
TEST_F(GameLoop, TitleLevelHasNoHeroEvenWhenTheHeroWasDying)
{
    writeLevel("level00.bin", {
        "....................",
        "....................",
        "####################",
    });
    play.level = 0;
    hero.deathKind = 1;  // left to the title while dying
    hero.active = 1;
    startLevel(&hero, 0);
    EXPECT_EQ(hero.active, 0);
    EXPECT_EQ(levelFrame(&hero), RUN_ON);  // the title never ends by itself
    EXPECT_EQ(levelFrame(&hero), RUN_ON);
}
