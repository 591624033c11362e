// Key and pad configuration: a whole pass, keys refused as already used,
// the ten-second timeout and Escape restoring the bindings, and the pad.
#include "titlefixture.h"

#include <gtest/gtest.h>

#include <array>

using KeyConfig = TitleTest;

namespace {

std::array<int32_t, 6> keyBindings()
{
    return {START_KEY, LEFT_KEY, RIGHT_KEY, UP_KEY, DOWN_KEY, JUMP_KEY};
}

}  // namespace

class KeyPass : public TitleTest {
protected:
    std::array<int32_t, 6> before{};

    // Opens the options and starts a key pass from CONFIGURE KEYS, then
    // lets its 10-frame delay run out.
    void SetUp() override
    {
        TitleTest::SetUp();
        JUMP_KEY = 'j';  // a binding of our own, to see it restored
        before = keyBindings();
        openOptions();
        frame(KEY_START);
        ASSERT_EQ(cfgStatus, 1);
        for (int i = 0; i < OPTION_DELAY; i++)
            frame(0);
        ASSERT_EQ(cfgCount, 0);
    }

    void offerKey(int32_t sym)
    {
        controls.lastKeySym = sym;
        controls.lastJButton = -1;
        frame(0);
    }
};

TEST_F(KeyPass, StartClearsTheBindingsAndAsksInOrder)
{
    EXPECT_EQ(keyBindings(), (std::array<int32_t, 6>{-1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(cfgChanged, 1);
    EXPECT_EQ(key_timeout, 600);
    EXPECT_EQ(timeoutSeconds(), 10);
    const int32_t prompts[] = {29, 30, 31, 32, 33, 34};
    const int32_t keys[] = {'s', 'a', 'd', 'w', 'x', 'j'};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(configPrompt(), prompts[i]);
        for (int f = 0; f < 100; f++)
            frame(0);  // waiting counts the timeout down
        offerKey(keys[i]);
        EXPECT_EQ(cfgUsed, 0);
        EXPECT_EQ(controls.lastKeySym, 0);
        if (i < 5) {
            EXPECT_EQ(key_timeout, 600);  // each accepted key restarts it
        }
    }
    EXPECT_EQ(cfgStatus, 0);
    EXPECT_EQ(keyBindings(), (std::array<int32_t, 6>{'s', 'a', 'd', 'w', 'x', 'j'}));
    EXPECT_EQ(play.workflow, TITLE_OPTIONS_PAGE);
}

TEST_F(KeyPass, KeysGivenInThisPassAreRefused)
{
    offerKey('s');  // START
    offerKey('s');  // LEFT: already START
    EXPECT_EQ(cfgUsed, 1);
    EXPECT_EQ(cfgStep, 1);
    EXPECT_EQ(configPrompt(), 30);
    offerKey(27);  // Escape is never a binding
    EXPECT_EQ(cfgUsed, 1);
    EXPECT_EQ(cfgStep, 1);
    offerKey(before[5]);  // the old jump key is free: the pass cleared it
    EXPECT_EQ(cfgUsed, 0);
    EXPECT_EQ(LEFT_KEY, 'j');
    offerKey('d');
    offerKey('w');
    offerKey('x');
    offerKey('j');  // JUMP may not be LEFT's key
    EXPECT_EQ(cfgUsed, 1);
    offerKey('w');  // nor UP's: up and jump stay apart
    EXPECT_EQ(cfgUsed, 1);
    offerKey(SDLK_LCTRL);
    EXPECT_EQ(cfgStatus, 0);
    EXPECT_EQ(keyBindings(), (std::array<int32_t, 6>{'s', 'j', 'd', 'w', 'x', SDLK_LCTRL}));
}

TEST_F(KeyPass, TimeoutRestoresEveryBinding)
{
    offerKey('s');
    offerKey('a');
    int frames = 0;
    while (cfgStatus && frames < 1000) {
        if (frames == 0 || key_timeout == 541 || key_timeout == 540 || key_timeout == 1) {
            const int32_t expected = key_timeout == 540 ? 9 : (key_timeout == 1 ? 1 : 10);
            EXPECT_EQ(timeoutSeconds(), expected) << key_timeout;
        }
        frame(0);
        frames++;
    }
    EXPECT_EQ(frames, 601);  // 600 frames down to 0, then the pass ends
    EXPECT_EQ(keyBindings(), before);
}

TEST_F(KeyPass, EscapeAbandonsAndAButtonIsIgnored)
{
    offerKey('s');
    const int32_t left = key_timeout;
    controls.lastKeySym = 0;
    controls.lastJButton = 2;  // a joystick button during a key pass
    frame(0);
    EXPECT_EQ(key_timeout, left);
    EXPECT_EQ(cfgStep, 1);
    EXPECT_EQ(cfgUsed, 0);

    play.escape = controls.done = 1;
    frame(0);
    EXPECT_EQ(cfgStatus, 0);
    EXPECT_EQ(play.escape, 0);
    EXPECT_EQ(controls.done, 0);
    EXPECT_EQ(keyBindings(), before);
    EXPECT_EQ(play.workflow, TITLE_OPTIONS_PAGE);  // the page stays open
}

TEST_F(KeyPass, ClicksWaitUntilThePassIsOver)
{
    click(50, 110 + 10 * LINE_PAD + 3);
    frame(0);
    EXPECT_EQ(cfgIndex, LINE_KEYS);
    EXPECT_EQ(controls.lastmy, -1);
    offerKey('s');
    EXPECT_EQ(START_KEY, 's');
}

TEST_F(KeyConfig, PadWithoutAJoystickStartsNothing)
{
    ASSERT_EQ(joystick, nullptr);
    openOptions();
    cfgIndex = LINE_PAD;
    frame(KEY_JUMP);
    EXPECT_EQ(cfgStatus, 0);
    EXPECT_EQ(cfgChanged, 0);
    EXPECT_EQ(START_BUTTON, DEFAULT_START_BUTTON);
    EXPECT_EQ(JUMP_BUTTON, DEFAULT_JUMP_BUTTON);
    EXPECT_EQ(cfgCount, OPTION_DELAY);
}

// The pad pass, run as it runs once a joystick is open.
TEST_F(KeyConfig, PadPassRefusesTheSameButtonTwice)
{
    openOptions();
    cfgIndex = LINE_PAD;
    old_inputs = {};
    cfgStatus = 1;
    cfgStep = 0;
    cfgCount = 0;
    key_timeout = fullKeyTimeout();
    START_BUTTON = JUMP_BUTTON = -1;
    EXPECT_EQ(configPrompt(), 37);

    const int32_t presses[][2] = {
        // button, or -1 for a key press
        {-1, 'k'}, {3, 0}, {3, 0}, {5, 0},
    };
    for (const auto& p : presses) {
        controls.lastJButton = p[0];
        controls.lastKeySym = p[1];
        frame(0);
        if (p[0] == -1) {
            EXPECT_EQ(cfgStep, 0);
        }
    }
    EXPECT_EQ(cfgStatus, 0);
    EXPECT_EQ(cfgStep, 2);
    EXPECT_EQ(START_BUTTON, 3);
    EXPECT_EQ(JUMP_BUTTON, 5);

    // An abandoned pad pass gives the old buttons back.
    cfgStatus = 1;
    cfgStep = 1;
    old_inputs[0] = 7;
    old_inputs[1] = 0;
    key_timeout = 0;
    frame(0);
    EXPECT_EQ(cfgStatus, 0);
    EXPECT_EQ(START_BUTTON, 7);
    EXPECT_EQ(JUMP_BUTTON, 0);
}

TEST(KeyTimeout, WholeSecondsRoundedUp)
{
    const int32_t cases[][3] = {
        // 50 Hz, frames, seconds
        {0, 600, 10}, {0, 541, 10}, {0, 540, 9}, {0, 61, 2}, {0, 60, 1}, {0, 1, 1}, {0, 0, 0},
        {1, 500, 10}, {1, 451, 10}, {1, 450, 9}, {1, 1, 1},
    };
    for (const auto& c : cases) {
        use50HzMode = c[0];
        key_timeout = c[1];
        EXPECT_EQ(timeoutSeconds(), c[2]) << c[0] << " " << c[1];
        EXPECT_EQ(fullKeyTimeout(), c[0] ? 500 : 600);
    }
    use50HzMode = 0;
}
