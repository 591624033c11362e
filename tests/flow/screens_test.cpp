// The screens between levels: the tally's bonuses and caps, game over with
// the continue question, the story pages and the finale, run through their
// real loops with scripted input.
#include "flow/gameloop.h"
#include "flow/gameover.h"
#include "flow/gamestate.h"
#include "flow/scriptedinput.h"
#include "flow/story.h"
#include "flow/tally.h"
#include "gfx/video.h"
#include "input/keyhelper.h"
#include "persist/hiscores.h"
#include "support/dummyscreen.h"
#include "world/levelmap.h"
#include "world/playstate.h"
#include "world/testmap.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Key symbol pushed as a key-down to leave the story pages and the finale early.
constexpr int32_t ESCAPE_KEY = 27;

// Each test starts with fresh variables, default controls, a two-row map with a solid floor and
// the hero placed on it, at level 5 with three lives and full energy.
class Screens : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        openDummyScreen();
    }

    void SetUp() override
    {
        initVars();
        resetDefaultControls();
        testmap::load({
            "....................",
            "####################",
        });
        hero = Figure{};
        placeFigure(&hero, 32, 12 * 16);
        play.level = 5;
        play.lives = 3;
        play.energyLeft = START_ENERGY;
        // Clearing done and the pending input keeps anything left over from an earlier test from
        // ending a screen's loop. An lastmy of -1 marks no click pending, and the tests check it
        // returns to -1 once a click is used.
        controls.done = 0;
        controls.lastKeyTyped = controls.lastKey = controls.lastMouse = 0;
        controls.lastmx = controls.lastmy = -1;
        // No score of these tests reaches the table: no name entry.
        for (HiscoreEntry& h : hiscores)
            h.score = 100;
    }
};

// The first four fields set up the level's end. The rest are the expected food, life and warp
// bonuses and the score after every tally frame has run.
struct BonusCase {
    int32_t energy, lives, madeIt, score;
    int32_t food, life, warp, finalScore;
};

}  // namespace

TEST_F(Screens, TallyBonusesAndTheScoreCap)
{
    // Trace of the first row: food 200, life 60 (20 per life at three lives) and no warp give 1000
    // + 260 = 1260. Energy 743 gives no food bonus, 744 gives 1 and 1488 gives 2. The life bonus
    // stops at 199 from ten lives on. Only madeIt 2 earns the 100 warp bonus.
    const BonusCase cases[] = {
        {START_ENERGY, 3, 1, 1000, 200, 60, 0, 1260},
        {START_ENERGY, 3, 2, 0, 200, 60, 100, 360},
        {743, 9, 1, 0, 0, 180, 0, 180},
        {744, 10, 1, 0, 1, 199, 0, 200},
        {1488, 12, 1, 0, 2, 199, 0, 201},
        {0, 0, 1, 0, 0, 0, 0, 0},
        // A full food bonus 50 below the cap reaches it; the later ones add nothing.
        {START_ENERGY, 3, 2, 99949, 200, 60, 100, 99999},
        {START_ENERGY, 3, 1, 99998, 200, 60, 0, 99999},
        {0, 3, 1, 99940, 0, 60, 0, 99999},
        {0, 1, 1, 99999, 0, 20, 0, 99999},
    };
    for (const BonusCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "energy " << c.energy << " lives " << c.lives << " madeIt "
                                        << c.madeIt << " score " << c.score);
        play.energyLeft = c.energy;
        play.lives = c.lives;
        hero.madeIt = c.madeIt;
        play.score = c.score;
        TallyBonus b;
        tallyBonuses(&hero, &b);
        EXPECT_EQ(b.food, c.food);
        EXPECT_EQ(b.life, c.life);
        EXPECT_EQ(b.warp, c.warp);
        // tallyBonuses only fills b. Running the frames from TALLY_FIRST to TALLY_LAST is what
        // adds the bonuses to play.score, capped at 99999.
        for (int32_t t = TALLY_FIRST; t <= TALLY_LAST; t++)
            tallyFrame(&b, t);
        EXPECT_EQ(play.score, c.finalScore);
    }
}

TEST_F(Screens, TallyTitles)
{
    // With madeIt 2 the title is 73 at any level. With madeIt 1 it is 77 up to level 32, and
    // differs again at 33 and at 34.
    const int32_t cases[][3] = {
        // level, madeIt, message
        {1, 1, 77}, {32, 1, 77}, {33, 1, 78}, {34, 1, 79}, {5, 2, 73}, {33, 2, 73}, {34, 2, 73},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tallyTitle(c[0], c[1]), c[2]) << "level " << c[0] << " madeIt " << c[1];
}

// Keys during the 200 counted frames are dropped; the first bound key after
// them ends the tally.
TEST_F(Screens, TallyRunsItsFramesThenWaitsForAKey)
{
    hero.madeIt = 1;
    play.score = 40;
    play.skipLevel = 1;
    {
        // tap presses START on even sleeps and releases it on odd ones. So the count is the
        // counted frames plus at most two sleeps spent waiting for the key.
        scripted::Session s(scripted::tap(START_KEY));
        showMadeIt(&hero);
        EXPECT_GE(scripted::sleeps, TALLY_LAST - TALLY_FIRST + 1);
        EXPECT_LE(scripted::sleeps, TALLY_LAST - TALLY_FIRST + 3);
    }
    // The bonuses match the table's first row: 200 for full energy and 60 for three lives. Showing
    // the tally also clears skipLevel.
    EXPECT_EQ(play.score, 40 + 200 + 60);
    EXPECT_EQ(hero.active, 1);
    EXPECT_EQ(play.skipLevel, 0);

    // A skipped level: no tally, no bonus, no frames.
    hero.madeIt = 3;
    {
        scripted::Session s(scripted::tap(START_KEY));
        showMadeIt(&hero);
        EXPECT_EQ(scripted::sleeps, 0);
    }
    // The score stays at the 300 from the first run, so madeIt 3 added nothing.
    EXPECT_EQ(play.score, 300);
    EXPECT_EQ(hero.active, 1);
}

TEST_F(Screens, ContinueAnswers)
{
    struct Case {
        int32_t typed, mouse, x, answer;
    };
    // A typed LEFT or RIGHT passes through, while START and UP answer nothing. A click answers by
    // side: x 159 is LEFT and 160 is RIGHT. Any non-zero lastMouse, such as 3, counts as a click,
    // and a click overrides a typed key.
    const Case cases[] = {
        {KEY_LEFT, 0, -1, KEY_LEFT}, {KEY_RIGHT, 0, -1, KEY_RIGHT}, {KEY_START, 0, -1, 0},
        {KEY_UP, 0, -1, 0},          {0, 1, 159, KEY_LEFT},         {0, 1, 160, KEY_RIGHT},
        {0, 3, 0, KEY_LEFT},         {KEY_LEFT, 1, 300, KEY_RIGHT},
    };
    for (const Case& c : cases) {
        controls.lastKeyTyped = c.typed;
        controls.lastMouse = c.mouse;
        controls.lastmx = c.x;
        controls.lastmy = 100;
        EXPECT_EQ(continueAnswer(), c.answer) << c.typed << " " << c.mouse << " " << c.x;
        EXPECT_EQ(controls.lastMouse, 0);
        // lastMouse is always cleared, but lastmy is reset to -1 only when a click was read.
        EXPECT_EQ(controls.lastmy, c.mouse ? -1 : 100);
    }
}

TEST_F(Screens, ContinueYesReplaysTheLevelAndNoGoesToTheTitle)
{
    struct Case {
        int32_t answer, sixLives, rank;
        int32_t level, lives, workflow;
    };
    // LEFT keeps level 5, RIGHT sends it to 0. Lives become 3, or 6 with sixLives. Workflow
    // becomes -3 only for RIGHT with a rank of 0 or more. The rank itself is left as it was.
    const Case cases[] = {
        {KEY_LEFT, 0, -1, 5, 3, 0},  {KEY_LEFT, 1, 2, 5, 6, 0},   {KEY_RIGHT, 0, -1, 0, 3, 0},
        {KEY_RIGHT, 0, 0, 0, 3, -3}, {KEY_RIGHT, 1, 9, 0, 6, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.answer << " " << c.sixLives << " " << c.rank);
        play.level = 5;
        play.score = 4321;
        play.lives = 0;
        play.escape = controls.done = 1;
        play.musicReload = 0;
        play.cheatStruct.sixLives = c.sixLives;
        play.hsRank = c.rank;
        // The start set here is overwritten by finishGameOver, which the checks below show as 16,
        // 100 and 0 in every case.
        setStart(200, 40, 1);
        finishGameOver(c.answer);
        EXPECT_EQ(play.level, c.level);
        EXPECT_EQ(play.lives, c.lives);
        EXPECT_EQ(play.workflow, c.workflow);
        EXPECT_EQ(play.hsRank, c.rank);
        EXPECT_EQ(play.score, 0);
        EXPECT_EQ(play.escape, 0);
        EXPECT_EQ(controls.done, 0);
        EXPECT_EQ(play.musicReload, 1);
        EXPECT_EQ(levelMap.startx, 16);
        EXPECT_EQ(levelMap.starty, 100);
        EXPECT_EQ(levelMap.startf, 0);
    }
}

// GAME OVER waits for a confirmation, the continue question for a side: a
// click in the right half says NO and goes back to the title.
TEST_F(Screens, GameOverRunsToTheContinueQuestion)
{
    play.lives = 0;
    play.score = 50;
    hero.active = 0;
    int32_t frames = 100;
    {
        // START arrives on sleep 3 to get past GAME OVER. The click at x 250 on sleep 8 falls in
        // the right half, which answers NO. The screens take ten sleeps in all, and the frame
        // counter advances by the same ten.
        scripted::Session s([](int32_t n) {
            if (n == 3)
                scripted::pushKey(SDL_KEYUP, START_KEY);
            if (n == 8)
                scripted::pushClick(250, 100);
        });
        gameOver(&hero, &frames);
        EXPECT_EQ(scripted::sleeps, 10);
    }
    EXPECT_EQ(play.level, 0);
    EXPECT_EQ(play.lives, 3);
    EXPECT_EQ(play.score, 0);
    EXPECT_EQ(play.hsRank, -1);
    EXPECT_EQ(play.workflow, 0);
    EXPECT_EQ(controls.lastMouse, 0);
    EXPECT_EQ(controls.lastmy, -1);
    EXPECT_EQ(frames, 110);

    play.level = 5;
    play.lives = 0;
    {
        // START on the first sleep and LEFT released on the third answer YES, so the level stays 5
        // with lives restored to 3.
        scripted::Session s([](int32_t n) {
            if (n == 0)
                scripted::pushKey(SDL_KEYUP, START_KEY);
            if (n == 2)
                scripted::pushKey(SDL_KEYUP, LEFT_KEY);
        });
        gameOver(&hero, &frames);
    }
    EXPECT_EQ(play.level, 5);
    EXPECT_EQ(play.lives, 3);
}

TEST_F(Screens, StoryPagesAndTheirEscape)
{
    play.level = 1;
    int32_t reload = 0;
    {
        // Tapping START steps through the pages in four sleeps and leaves the level and the reload
        // flag untouched.
        scripted::Session s(scripted::tap(START_KEY));
        drawGameIntro(&reload);
        EXPECT_EQ(scripted::sleeps, 4);
    }
    EXPECT_EQ(play.level, 1);
    EXPECT_EQ(reload, 0);

    // Escape on the second page, from the keyboard or from the pad alone:
    // back to the title with its music.
    for (bool pad : {false, true}) {
        play.level = 1;
        reload = 0;
        {
            // The first sleep's START leaves the first page. Every later sleep pushes the escape,
            // from a key or from the pad's escape button.
            scripted::Session s([pad](int32_t n) {
                if (n == 0) {
                    scripted::pushKey(SDL_KEYUP, START_KEY);
                } else if (pad) {
                    SDL_Event e{};
                    e.type = SDL_JOYBUTTONDOWN;
                    e.jbutton.button = uint8_t(DEFAULT_ESCAPE_BUTTON);
                    SDL_PushEvent(&e);
                } else {
                    scripted::pushKey(SDL_KEYDOWN, ESCAPE_KEY);
                }
            });
            drawGameIntro(&reload);
        }
        EXPECT_EQ(play.level, 0) << pad;
        EXPECT_EQ(reload, 1) << pad;
        EXPECT_EQ(play.escape, 0) << pad;
        EXPECT_EQ(controls.done, 0) << pad;
        EXPECT_EQ(play.hsRank, -1) << pad;
    }
}

TEST_F(Screens, FinaleIgnoresJoystickButtonZero)
{
    struct Case {
        int32_t sym, button, mouse, dismissed;
    };
    // Joystick button 0 and the -1 of no button leave the finale up. Any other button, a key
    // symbol or a click dismisses it.
    const Case cases[] = {
        {0, -1, 0, 0}, {0, 0, 0, 0}, {0, 1, 0, 1}, {0, 7, 0, 1}, {32, -1, 0, 1}, {0, -1, 1, 1},
    };
    for (const Case& c : cases) {
        controls.lastKeySym = c.sym;
        controls.lastJButton = c.button;
        controls.lastMouse = c.mouse;
        EXPECT_EQ(finaleDismissed(), c.dismissed) << c.sym << " " << c.button << " " << c.mouse;
    }

    play.level = LAST_LEVEL + 1;
    play.score = 0;
    {
        // Button 0 on the first five sleeps is ignored. The escape key-downs from then on end the
        // finale after seven sleeps and return to the title with its music reloaded.
        scripted::Session s([](int32_t n) {
            SDL_Event e{};
            e.type = SDL_JOYBUTTONDOWN;
            e.jbutton.button = 0;
            if (n < 5)
                SDL_PushEvent(&e);
            else
                scripted::pushKey(SDL_KEYDOWN, ESCAPE_KEY);
        });
        play.musicReload = 0;
        showFinale(&hero);
        EXPECT_EQ(scripted::sleeps, 7);
    }
    EXPECT_EQ(play.level, 0);
    EXPECT_EQ(play.workflow, 0);
    EXPECT_EQ(play.musicReload, 1);
    EXPECT_EQ(play.escape, 0);
    EXPECT_EQ(controls.done, 0);
}
