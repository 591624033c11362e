// The title menu's pages 0..5 and the hiscore page: moving the selection,
// confirming, clicks on the items, and the scroller.
#include "flow/gamestate.h"
#include "menu/cheats.h"
#include "titlefixture.h"

#include <gtest/gtest.h>

#include <cstring>

using MainMenu = TitleTest;

namespace {

// One-letter names for the menu input codes keep the case tables below readable.
constexpr int32_t U = KEY_UP, D = KEY_DOWN, L = KEY_LEFT, R = KEY_RIGHT, J = KEY_JUMP, S = KEY_START;

// Gives the screen y of a title item. Item 1 starts at 104, items are 18 pixels apart, and the +4
// lands inside the line. For example, item 3 gives 104 + 36 + 4 = 144.
int32_t itemY(int32_t item)
{
    return 104 + 18 * (item - 1) + 4;
}

}  // namespace

// Pages 1 to 5 wrap both ways: up on 1 gives 5, and down on 5 gives 1. Pages 3 and 4 confirm by
// switching the workflow and return 0. The other pages return 1. Jump confirms unless it is bound
// to the up key; then it moves up instead (3 to 2, 1 to 5), while start still confirms.
TEST_F(MainMenu, SelectionAndConfirmation)
{
    struct Case {
        int32_t page, input, jumpIsUp;
        int32_t result, page_after;
    };
    const Case cases[] = {
        {0, D, 0, 0, 1}, {0, R, 0, 0, 1}, {0, U, 0, 0, 5}, {0, L, 0, 0, 5},
        {0, J, 1, 0, 0},  // jump means up but is no direction: PRESS START stays
        {1, U, 0, 0, 5}, {5, D, 0, 0, 1}, {3, R, 0, 0, 4}, {3, L, 0, 0, 2},
        {1, S, 0, 1, 1}, {2, J, 0, 1, 2}, {5, S, 0, 1, 5},
        {3, S, 0, 0, TITLE_HISCORE_PAGE}, {4, J, 0, 0, TITLE_OPTIONS_PAGE},
        {3, J, 1, 0, 2}, {1, J, 1, 0, 5}, {2, S, 1, 1, 2},
        {2, 0, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " input " << c.input << " jump=up " << c.jumpIsUp);
        // The cases share one test body, so the fixture is reset by hand before each of them.
        SetUp();
        // Setting jumpIsUp makes JUMP_KEY the same key as UP_KEY, which is the condition under
        // which jump behaves as a direction.
        JUMP_KEY = c.jumpIsUp ? UP_KEY : DEFAULT_JUMP_KEY;
        play.workflow = c.page;
        EXPECT_EQ(frame(c.input), c.result);
        EXPECT_EQ(play.workflow, c.page_after);
    }
}

// The first START goes to CONTINUE only when play.saved holds a level. The typed key is cleared,
// so the same press cannot also confirm the item it lands on.
TEST_F(MainMenu, FirstStartOffersContinueWithASavegame)
{
    for (int32_t savedLevel : {0, 3}) {
        SetUp();
        play.saved = savedLevel;
        play.workflow = TITLE_PRESS_START;
        EXPECT_EQ(frame(S), 0);
        EXPECT_EQ(play.workflow, savedLevel ? TITLE_CONTINUE : TITLE_NEW_GAME);
        EXPECT_EQ(controls.lastKeyTyped, 0);
    }
}

// A click on an item that is not selected selects it. A second click on the selected item chooses
// it. The y values 104 + 90 and 103 fall outside the items and change nothing.
TEST_F(MainMenu, ClicksOnTheItems)
{
    struct Case {
        int32_t page, y, jumpIsUp;
        int32_t result, page_after;
    };
    const Case cases[] = {
        {0, itemY(3), 0, 0, 3},       // PRESS START: a click selects
        {2, itemY(4), 0, 0, 4},       // another item: selected
        {4, itemY(4), 0, 0, TITLE_OPTIONS_PAGE},
        {1, itemY(1), 0, 1, 1},       // the selected item is chosen
        {3, itemY(3), 1, 0, 2},       // with jump on up the click moves up
        {2, 104 + 90, 0, 0, 2},       // just below EXIT
        {2, 103, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " y " << c.y);
        SetUp();
        JUMP_KEY = c.jumpIsUp ? UP_KEY : DEFAULT_JUMP_KEY;
        play.workflow = c.page;
        click(100, c.y);
        EXPECT_EQ(frame(0), c.result);
        EXPECT_EQ(play.workflow, c.page_after);
        // lastmy set back to -1 shows that the click was consumed in the frame that handled it.
        EXPECT_EQ(controls.lastmy, -1);
    }
}

// Start, jump (unless it means up) or a click leave to TITLE_HISCORES and reset hsRank to -1.
// Down, or no input, stays on the page.
TEST_F(MainMenu, HiscorePageGoesBackOnConfirmationOrClick)
{
    struct Case {
        int32_t input, mouse, jumpIsUp, leaves;
    };
    const Case cases[] = {
        {S, 0, 0, 1}, {J, 0, 0, 1}, {J, 0, 1, 0}, {0, 1, 0, 1}, {D, 0, 0, 0}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        JUMP_KEY = c.jumpIsUp ? UP_KEY : DEFAULT_JUMP_KEY;
        play.workflow = TITLE_HISCORE_PAGE;
        play.hsRank = 4;
        if (c.mouse)
            click(100, itemY(TITLE_HISCORES));
        controls.lastKeyTyped = c.input;
        // Called directly with frame number 0, so only lastKeyTyped and the click drive this step.
        checkMenuKeys(&hero, 0);
        EXPECT_EQ(play.workflow, c.leaves ? TITLE_HISCORES : TITLE_HISCORE_PAGE) << c.input << " " << c.mouse;
        EXPECT_EQ(play.hsRank, c.leaves ? -1 : 4);
        // The click that left the page is not taken again by the menu.
        frame(0);
        // The empty frame after the leave must not act on the same click again.
        EXPECT_EQ(play.workflow, c.leaves ? TITLE_HISCORES : TITLE_HISCORE_PAGE);
    }
}

// A cheat typed on the menu also moves the selection with every step.
TEST_F(MainMenu, CheatTypedOnTheMenu)
{
    // Puts the matcher in the state it has after a reset, so the second sequence can complete from
    // its first press.
    indexesToCheck = {1, 1, 1, 0};
    play.workflow = TITLE_PRESS_START;
    // Each step of the second sequence is fed as the released control of one menu frame.
    for (int i = 0; i < CHEAT_LENGTH; i++)
        frame(cheatCodes[size_t(CHEAT_LENGTH + i)]);
    EXPECT_EQ(play.cheatStruct.sixLives, 1);
    EXPECT_EQ(play.lives, 6);
    // The same direction presses also moved the selection away from PRESS START.
    EXPECT_NE(play.workflow, TITLE_PRESS_START);
}

// In the expected values, 16 calls carry scrolldx into one step of scrollidx: 53 calls = 3 × 16 +
// 5 give idx 3 and dx 5.
TEST_F(MainMenu, ScrollerMovesOnTheMenuPagesOnly)
{
    play.workflow = TITLE_NEW_GAME;
    for (int i = 0; i < 16 * 3 + 5; i++)
        drawMainMenuItems(i);
    EXPECT_EQ(scrollidx, 3);
    EXPECT_EQ(scrolldx, 5);

    // One step before the end, with dx at 15, the next call wraps both counters to 0.
    scrollidx = scrollmax - 1;
    scrolldx = 15;
    drawMainMenuItems(0);
    EXPECT_EQ(scrollidx, 0);
    EXPECT_EQ(scrolldx, 0);

    // The hiscore and options pages leave the scroller where it is.
    play.workflow = TITLE_HISCORE_PAGE;
    drawMainMenuItems(0);
    play.workflow = TITLE_OPTIONS_PAGE;
    drawMainMenuItems(0);
    EXPECT_EQ(scrollidx, 0);
    EXPECT_EQ(scrolldx, 0);
}
