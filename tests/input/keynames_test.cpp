// The controls named on screen follow the bindings.
#include "input/keyhelper.h"
#include "input/keynames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string named(int32_t sym)
{
    char out[KEY_NAME_SIZE];
    keyName(sym, out, sizeof out);
    return out;
}

class KeyNames : public testing::Test {
protected:
    void SetUp() override
    {
        resetDefaultControls();
        cfgUp2Jump = 0;
    }
    void TearDown() override
    {
        resetDefaultControls();
        cfgUp2Jump = 0;
    }
};

}  // namespace

TEST_F(KeyNames, NamesFitTheFont)
{
    EXPECT_EQ(named(SDLK_LCTRL), "LEFT CTRL");
    EXPECT_EQ(named(SDLK_SPACE), "SPACE");
    EXPECT_EQ(named('w'), "W");
    EXPECT_EQ(named(SDLK_F5), "F5");
    EXPECT_EQ(named(SDLK_KP5), "KEYPAD 5");
    EXPECT_EQ(named(0), "?");
    EXPECT_EQ(named(-1), "?");
}

TEST_F(KeyNames, TextsFollowTheBindings)
{
    char line[128];
    controlsLine(line, sizeof line, 40);
    EXPECT_STREQ(line, "WALK: ARROWS  JUMP: LEFT CTRL OR SPACE");

    controlsSentence(line, sizeof line);
    EXPECT_STREQ(line, "ARROWS TO WALK AND CLIMB, LEFT CTRL OR SPACE TO JUMP, RETURN TO PAUSE, ESCAPE TO LEAVE");

    // W/A/S/D with Space bound to jump: no second jump key to mention.
    UP_KEY = 'w';
    LEFT_KEY = 'a';
    DOWN_KEY = 's';
    RIGHT_KEY = 'd';
    JUMP_KEY = SDLK_SPACE;
    controlsLine(line, sizeof line, 40);
    EXPECT_STREQ(line, "WALK: A D W S  JUMP: SPACE");

    cfgUp2Jump = 1;
    jumpControlsText(line, sizeof line);
    EXPECT_STREQ(line, "SPACE OR W");

    // Too long for one line of the small font: only the jump keys.
    JUMP_KEY = SDLK_RSHIFT;
    LEFT_KEY = SDLK_BACKSPACE;
    controlsLine(line, sizeof line, 40);
    EXPECT_STREQ(line, "JUMP: RIGHT SHIFT OR SPACE OR W");
}
