// The control state, fed with SDL events as checkInput would read them.
#include "flow/controlpoll.h"
#include "gfx/video.h"
#include "input/keyhelper.h"
#include "world/playstate.h"

#include <gtest/gtest.h>

namespace {

// The event is zeroed, so its modifiers are empty and it reads as an unmodified key.
SDL_Event key(Uint8 type, int sym)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = SDLKey(sym);
    return e;
}

// This helper and the ones after it call handleEvent directly and skip the event queue.
void press(int sym)
{
    SDL_Event e = key(SDL_KEYDOWN, sym);
    handleEvent(&e);
}

void releaseKey(int sym)
{
    SDL_Event e = key(SDL_KEYUP, sym);
    handleEvent(&e);
}

void axis(int a, int v)
{
    SDL_Event e{};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.axis = Uint8(a);
    e.jaxis.value = Sint16(v);
    handleEvent(&e);
}

void hat(int v)
{
    SDL_Event e{};
    e.type = SDL_JOYHATMOTION;
    e.jhat.value = Uint8(v);
    handleEvent(&e);
}

void button(Uint8 type, int b)
{
    SDL_Event e{};
    e.type = type;
    e.jbutton.button = Uint8(b);
    handleEvent(&e);
}

class ControlState : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // SDL is initialised once for the whole suite, so the event queue lasts from one test to
        // the next.
        SDL_Init(SDL_INIT_VIDEO);  // the event queue needs the (dummy) video driver
    }
    static void TearDownTestSuite()
    {
        SDL_Quit();
    }
    // The control and play state are globals, so every field a test touches is reset before each
    // test.
    void SetUp() override
    {
        resetDefaultControls();
        controls.lastKey = controls.lastKeyTyped = controls.lastKeySym = 0;
        controls.keyType = 0;
        controls.done = play.escape = play.paused = play.workflow = play.skipLevel = 0;
        play.cheatStruct = {};
        cfgUp2Jump = 0;
        controls.lastmx = controls.lastmy = -1;
        fscreen = nullptr;
    }
};

}  // namespace

TEST_F(ControlState, OppositeDirectionsReplaceEachOtherAndReleasesAreReported)
{
    // Pressing right while left is held replaces left. Releasing left is still reported in
    // lastKeyTyped, but it leaves right held.
    press(SDLK_LEFT);
    press(SDLK_RIGHT);
    EXPECT_EQ(controls.lastKey, KEY_RIGHT);
    releaseKey(SDLK_LEFT);
    EXPECT_EQ(controls.lastKey, KEY_RIGHT);
    EXPECT_EQ(controls.lastKeyTyped, KEY_LEFT);
    press(SDLK_LCTRL);
    releaseKey(SDLK_LCTRL);
    EXPECT_EQ(controls.lastKey & KEY_JUMP, 0);
    EXPECT_EQ(controls.lastKeyTyped, KEY_JUMP);
    // A keyboard release sets no joystick button, which shows as -1.
    EXPECT_EQ(controls.lastJButton, -1);
    EXPECT_EQ(controls.lastKeySym, SDLK_LCTRL);
}

TEST_F(ControlState, UpAndJumpOnOneKey)
{
    // With jump bound to the up key, one press sets both bits and the release reports JUMP.
    JUMP_KEY = UP_KEY;
    press(SDLK_UP);
    EXPECT_EQ(controls.lastKey, KEY_UP | KEY_JUMP);
    releaseKey(SDLK_UP);
    EXPECT_EQ(controls.lastKeyTyped, KEY_JUMP);
    // isSpace is false here, with JUMP_KEY bound to the up key. With the default binding restored,
    // a typed JUMP or START counts.
    EXPECT_FALSE(isSpace());
    JUMP_KEY = DEFAULT_JUMP_KEY;
    controls.lastKeyTyped = KEY_JUMP;
    EXPECT_TRUE(isSpace());
    controls.lastKeyTyped = KEY_START;
    EXPECT_TRUE(isSpace());
}

TEST_F(ControlState, StickUpWithoutJumpButtonClimbsAndJumps)
{
    // With no jump button, pushing the stick fully up climbs and jumps together.
    JUMP_BUTTON = -1;
    axis(1, -32768);
    EXPECT_EQ(controls.lastKey, KEY_UP | KEY_JUMP);
    axis(1, 0);
    EXPECT_EQ(controls.lastKey, 0);
    EXPECT_EQ(controls.lastKeyTyped, KEY_JUMP);  // UP is reported first, then JUMP
    axis(0, 32767);
    EXPECT_EQ(controls.lastKey, KEY_RIGHT);
    // A value of 100 counts as centred, so it releases right. A keyType of 0 marks stick input,
    // where the hat below gives 2.
    axis(0, 100);
    EXPECT_EQ(controls.lastKeyTyped, KEY_RIGHT);
    EXPECT_EQ(controls.keyType, 0);
}

TEST_F(ControlState, HatReleasesOnlyWhenCentred)
{
    hat(SDL_HAT_UP | SDL_HAT_LEFT);
    EXPECT_EQ(controls.lastKey, KEY_UP | KEY_LEFT);
    // A hat move that drops one direction does not release it. Only the centred position releases,
    // and LEFT is reported as typed.
    hat(SDL_HAT_LEFT);
    EXPECT_EQ(controls.lastKey, KEY_UP | KEY_LEFT);
    hat(SDL_HAT_CENTERED);
    EXPECT_EQ(controls.lastKey, 0);
    EXPECT_EQ(controls.lastKeyTyped, KEY_LEFT);
    EXPECT_EQ(controls.keyType, 2);
}

TEST_F(ControlState, JoystickButtons)
{
    // Button 7 acts as start and button 0 as jump. lastJButton keeps the button's number after its
    // release.
    button(SDL_JOYBUTTONDOWN, 7);
    EXPECT_EQ(controls.lastKey, KEY_START);
    EXPECT_EQ(controls.lastJButton, 7);
    button(SDL_JOYBUTTONUP, 7);
    EXPECT_EQ(controls.lastKeyTyped, KEY_START);
    EXPECT_EQ(controls.lastJButton, 7);
    button(SDL_JOYBUTTONDOWN, 0);
    EXPECT_EQ(controls.lastKey, KEY_JUMP);

    // The escape button asks to leave, as the Escape key does; a button bound
    // to jump as well only jumps.
    EXPECT_EQ(controls.done, 0);
    button(SDL_JOYBUTTONDOWN, DEFAULT_ESCAPE_BUTTON);
    EXPECT_EQ(controls.done, 1);
    EXPECT_EQ(controls.lastJButton, DEFAULT_ESCAPE_BUTTON);
    controls.done = 0;
    // With the escape button set to the same number as the jump button, the press only jumps and
    // leaves done at 0.
    ESCAPE_BUTTON = JUMP_BUTTON;
    button(SDL_JOYBUTTONDOWN, JUMP_BUTTON);
    EXPECT_EQ(controls.done, 0);
    resetDefaultControls();
}

TEST_F(ControlState, EscapePausesInPlayAndLeavesOnTheTitle)
{
    // Code 27 (Escape) sets done. checkKey with 5 turns this into a pause with workflow 2 and
    // clears done. With 0, it sets play.escape and keeps done.
    press(27);
    EXPECT_EQ(controls.done, 1);
    checkKey(5, 1);
    EXPECT_EQ(play.paused, 1);
    EXPECT_EQ(play.workflow, 2);
    EXPECT_EQ(controls.done, 0);
    EXPECT_EQ(play.escape, 0);

    play.paused = 0;
    controls.done = 1;
    checkKey(0, 1);
    EXPECT_EQ(play.escape, 1);
    EXPECT_EQ(controls.done, 1);
}

TEST_F(ControlState, StartReleaseOpensPauseWithoutConfirming)
{
    press(SDLK_RETURN);
    releaseKey(SDLK_RETURN);
    // checkKey pumps the (empty) queue, which clears lastKeyTyped first, so
    // feed the release through a queued event.
    SDL_Event e = key(SDL_KEYUP, SDLK_RETURN);
    SDL_PushEvent(&e);
    checkKey(3, 1);
    EXPECT_EQ(play.paused, 1);
    EXPECT_EQ(play.workflow, 2);
    // The queued release is used up by the pause, so it is no longer there to confirm anything.
    EXPECT_EQ(controls.lastKeyTyped, 0);
}

TEST_F(ControlState, SkipHandOffAndFlags)
{
    // pollControls moves a pending skip into cheatStruct.skipRequest and clears skipLevel. With
    // cfgUp2Jump set, up also sets jump.
    play.skipLevel = 1;
    cfgUp2Jump = 1;
    press(SDLK_UP);
    pollControls();
    EXPECT_EQ(play.cheatStruct.skipRequest, 1);
    EXPECT_EQ(play.skipLevel, 0);
    EXPECT_EQ(controls.up, 1);
    EXPECT_EQ(controls.jump, 1);
    EXPECT_EQ(controls.crawl, 0);
}

TEST_F(ControlState, MouseLineHitTest)
{
    controls.lastmy = 100;
    EXPECT_EQ(checkMouseLine(80, 60, 20), 2);
    EXPECT_EQ(controls.lastmy, -1);
    controls.lastmy = 140;  // the row just below the last line
    EXPECT_EQ(checkMouseLine(80, 60, 20), -1);
    controls.lastmy = 80;
    EXPECT_EQ(checkMouseLine(80, 60, 20), 1);
}

TEST_F(ControlState, ClicksOnAScaledDisplayComeBackToTheDrawingSurface)
{
    const struct {
        int zoom, borderX, borderY, x, y, mx, my;
    } cases[] = {
        {2, 0, 0, 400, 300, 200, 150},     // the doubled window halves
        {3, 0, 0, 959, 719, 319, 239},     // the 3x window's last pixel
        {4, 0, 32, 640, 32 + 480, 160, 120},  // full screen with a border above and below
        {2, 80, 60, 80, 60, 0, 0},
    };
    // A zeroed surface is enough to make fscreen non-null, which turns on the mapping back from
    // display to drawing coordinates.
    SDL_Surface fake{};
    for (const auto& c : cases) {
        fscreen = &fake;
        presentZoom = c.zoom;
        presentX = c.borderX;
        presentY = c.borderY;
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = 1;
        e.button.x = Uint16(c.x);
        e.button.y = Uint16(c.y);
        // The drawing position is (x − border) / zoom. Full screen at zoom 4 maps (640, 512) to
        // (640 / 4, (512 − 32) / 4) = (160, 120).
        handleEvent(&e);
        EXPECT_EQ(controls.lastMouse, 2);
        EXPECT_EQ(controls.lastmx, c.mx) << "zoom " << c.zoom;
        EXPECT_EQ(controls.lastmy, c.my) << "zoom " << c.zoom;
    }
    // The presentation globals are put back to a doubled window with no border.
    fscreen = nullptr;
    presentZoom = 2;
    presentX = presentY = 0;
}

TEST_F(ControlState, EscapeCannotBeBound)
{
    // Escape (27) is rejected as a binding, while Space is accepted.
    EXPECT_FALSE(keySymIsOk(27));
    EXPECT_TRUE(keySymIsOk(SDLK_SPACE));
}

TEST_F(ControlState, SpaceJumpsUntilItIsBoundToAControlOfItsOwn)
{
    press(SDLK_SPACE);
    EXPECT_EQ(controls.lastKey, KEY_JUMP);
    releaseKey(SDLK_SPACE);
    EXPECT_EQ(controls.lastKey, 0);
    EXPECT_EQ(controls.lastKeyTyped, KEY_JUMP);

    // Bound to walk left, Space walks and no longer jumps.
    LEFT_KEY = SDLK_SPACE;
    controls.lastKeyTyped = 0;
    press(SDLK_SPACE);
    EXPECT_EQ(controls.lastKey, KEY_LEFT);
    releaseKey(SDLK_SPACE);
    EXPECT_EQ(controls.lastKeyTyped, KEY_LEFT);
}

TEST_F(ControlState, LettersTypeDuringANameEntryWhateverTheyAreBoundTo)
{
    UP_KEY = 'w';
    LEFT_KEY = 'a';
    JUMP_KEY = 'x';
    // While text entry is on, letters bound to controls set no control bits, but lastKeySym still
    // records them. Return still works as start.
    textEntry = 1;
    for (int sym : {'w', 'a', 'x'}) {
        press(sym);
        EXPECT_EQ(controls.lastKey, 0) << char(sym);
        EXPECT_EQ(controls.lastKeySym, sym);
        releaseKey(sym);
        EXPECT_EQ(controls.lastKeyTyped, 0) << char(sym);
    }
    press(SDLK_RETURN);  // start still confirms
    EXPECT_EQ(controls.lastKey, KEY_START);
    releaseKey(SDLK_RETURN);
    textEntry = 0;
    press('w');
    EXPECT_EQ(controls.lastKey, KEY_UP);
}

namespace {
// The hooks are given captureless lambdas, which can reach only namespace-scope variables, so the
// counters live here.
int toggles = 0;
int quits = 0;
}  // namespace

TEST_F(ControlState, AltReturnTogglesTheDisplayAndIsNoStartPress)
{
    toggles = 0;
    fullscreenToggleHook = [] { toggles++; };
    SDL_Event e = key(SDL_KEYDOWN, SDLK_RETURN);
    // With Alt held, Return calls the toggle hook and records no key. Its later release without
    // Alt is not a start either, while a plain press and release is.
    e.key.keysym.mod = KMOD_LALT;
    handleEvent(&e);
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(controls.lastKey, 0);
    EXPECT_EQ(controls.lastKeySym, 0);
    releaseKey(SDLK_RETURN);  // Alt already let go: still not a start press
    EXPECT_EQ(controls.lastKeyTyped, 0);
    press(SDLK_RETURN);
    releaseKey(SDLK_RETURN);
    EXPECT_EQ(controls.lastKeyTyped, KEY_START);
    fullscreenToggleHook = nullptr;
}

TEST_F(ControlState, ASignalOrACloseEventEndsTheProgramAtThePoll)
{
    quits = 0;
    quitHook = [] { quits++; };
    // checkInput calls quitHook only once quitSignal is set, and it also sets quitRequested.
    checkInput();
    EXPECT_EQ(quits, 0);
    quitSignal = 1;
    checkInput();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(quitRequested, 1);
    quitSignal = 0;
    quitRequested = 0;

    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    checkQuitRequest();  // the wait for released keys sees it too
    EXPECT_EQ(quits, 2);
    quitRequested = 0;
    quitHook = nullptr;
    // One poll takes any quit event still left in the queue, since the queue is shared with the
    // suite's later tests.
    SDL_PollEvent(&e);
}
