// The pause menu: the selection's wrap around the struck-through START OVER,
// clicks on its lines, what each item does, and opening and closing it from
// a running level.
#include "flow/gameloop.h"
#include "flow/pausemenu.h"
#include "gfx/fpshelper.h"
#include "gfx/video.h"
#include "input/keyhelper.h"
#include "support/dummyscreen.h"
#include "world/levelmap.h"
#include "world/playstate.h"
#include "world/testmap.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int32_t NONE = 0;
constexpr int32_t CLICK = -1;  // the case's y is a click, not a released control

struct PauseCase {
    int32_t lives;
    int32_t canSkip;
    int32_t jumpIsUp;
    int32_t selected;
    int32_t input;  // a released control, or CLICK
    int32_t clickY;
    int32_t expectSelected;  // 0 when the menu closed
};

int32_t lineY(int32_t item)
{
    return 124 + 18 * (item - 1) + 9;
}

class PauseMenu : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        openDummyScreen();
    }

    void SetUp() override
    {
        initVars();
        resetDefaultControls();
        hero = Figure{};
        hero.active = 1;
        play.level = 7;
        play.lives = 3;
        play.paused = 1;
        play.workflow = PAUSE_GO_ON;
        play.skipLevel = 0;
        controls.lastKeyTyped = 0;
        controls.lastmx = controls.lastmy = -1;
    }

    void TearDown() override { resetDefaultControls(); }
};

}  // namespace

TEST_F(PauseMenu, SelectionWrapsAndSkipsStartOverWithOneLife)
{
    const int32_t J = KEY_JUMP, U = KEY_UP, D = KEY_DOWN, L = KEY_LEFT, R = KEY_RIGHT, S = KEY_START;
    const PauseCase cases[] = {
        // lives skip jump=up  from  input  y  → to
        {3, 0, 0, 2, D, 0, 3},
        {3, 0, 0, 3, R, 0, 1},
        {3, 0, 0, 1, U, 0, 3},
        {3, 0, 0, 2, L, 0, 1},
        {3, 1, 0, 4, D, 0, 1},
        {3, 1, 0, 1, U, 0, 4},
        {1, 0, 0, 3, D, 0, 2},
        {1, 0, 0, 2, U, 0, 3},
        {1, 0, 0, 2, L, 0, 3},
        {1, 1, 0, 4, R, 0, 2},
        {1, 1, 0, 2, U, 0, 4},
        {1, 1, 0, 3, D, 0, 4},
        {0, 0, 0, 2, U, 0, 3},
        // With jump and up on one key, JUMP moves up and only START confirms.
        {3, 0, 1, 2, J, 0, 1},
        {1, 0, 1, 2, J, 0, 3},
        {3, 0, 1, 2, S, 0, NONE},
        {3, 0, 0, 2, J, 0, NONE},
        {3, 0, 0, 2, S, 0, NONE},
        {3, 0, 0, 2, NONE, 0, 2},
        // Clicks: another line selects it, the selected line confirms.
        {3, 0, 0, 2, CLICK, lineY(3), 3},
        {3, 0, 0, 2, CLICK, lineY(1), 1},
        {1, 0, 0, 2, CLICK, lineY(1), 2},
        {3, 0, 0, 2, CLICK, lineY(4), 2},
        {3, 1, 0, 2, CLICK, lineY(4), 4},
        {3, 0, 0, 2, CLICK, 124 + 3 * 18, 2},
        {3, 0, 0, 2, CLICK, 123, 2},
        {3, 0, 0, 2, CLICK, lineY(2), NONE},
        {3, 0, 1, 2, CLICK, lineY(2), 1},
        {1, 0, 1, 2, CLICK, lineY(2), 3},
    };
    for (const PauseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "lives " << c.lives << " skip " << c.canSkip << " jump=up "
                                        << c.jumpIsUp << " from " << c.selected << " input " << c.input
                                        << " y " << c.clickY);
        SetUp();
        play.lives = c.lives;
        play.cheatStruct.canSkip = c.canSkip;
        JUMP_KEY = c.jumpIsUp ? UP_KEY : DEFAULT_JUMP_KEY;
        play.workflow = c.selected;
        if (c.input == CLICK) {
            controls.lastmx = 100;
            controls.lastmy = c.clickY;
        } else {
            controls.lastKeyTyped = c.input;
        }
        pauseMenuInput();
        EXPECT_EQ(play.workflow, c.expectSelected);
        EXPECT_EQ(play.paused, c.expectSelected == NONE ? 0 : 1);
        EXPECT_EQ(controls.lastmy, -1);
    }
}

TEST_F(PauseMenu, EachItemDoesItsOwnThing)
{
    play.workflow = PAUSE_START_OVER;
    controls.lastKeyTyped = KEY_START;
    pauseMenuInput();
    EXPECT_NE(hero.deathKind, 0);
    EXPECT_STREQ(play.messageString, "START OVER");
    EXPECT_EQ(play.escape, 0);

    SetUp();
    play.paused = 1;
    play.workflow = PAUSE_GO_ON;
    controls.lastKeyTyped = KEY_START;
    pauseMenuInput();
    EXPECT_EQ(hero.deathKind, 0);
    EXPECT_EQ(play.escape, 0);
    EXPECT_EQ(play.skipLevel, 0);

    play.workflow = PAUSE_EXIT;
    controls.lastKeyTyped = KEY_START;
    pauseMenuInput();
    EXPECT_EQ(play.escape, 1);

    SetUp();
    play.cheatStruct.canSkip = 1;
    play.workflow = PAUSE_SKIP;
    controls.lastKeyTyped = KEY_START;
    pauseMenuInput();
    EXPECT_EQ(play.skipLevel, 1);
    EXPECT_EQ(hero.deathKind, 0);
}

// START opens the menu with GO ON selected; that release does not also
// confirm it, the next START release closes it. Nothing moves meanwhile.
TEST_F(PauseMenu, StartOpensAndClosesItInARunningLevel)
{
    testmap::load({
        "....................",
        "####################",
    });
    play.paused = 0;
    play.workflow = 0;
    placeFigure(&hero, 32, 13 * 16 - 16);
    play.frameNo = GET_READY_FRAMES + 1;
    play.energyLeft = START_ENERGY;

    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLKey(START_KEY);
    SDL_PushEvent(&e);
    ASSERT_EQ(levelFrame(&hero), RUN_ON);
    EXPECT_EQ(play.paused, 1);
    EXPECT_EQ(play.workflow, PAUSE_GO_ON);

    const int32_t energy = play.energyLeft;
    ASSERT_EQ(levelFrame(&hero), RUN_ON);
    EXPECT_EQ(play.paused, 1);
    EXPECT_EQ(play.energyLeft, energy);

    SDL_PushEvent(&e);
    ASSERT_EQ(levelFrame(&hero), RUN_ON);
    EXPECT_EQ(play.paused, 0);
    EXPECT_EQ(play.workflow, 0);
}
