// Event handling: checkInput drains the media layer's queue once per frame
// into lastKey and lastKeyTyped; the polls turn them into control flags.
#include "input/keyhelper.h"

#include "gfx/video.h"

// The one control state that the polls write and that screens, setControlFlags and inputHook read
// and may overwrite.
Controls controls;
int32_t windowClosed = 0;
int32_t cfgUp2Jump = 0;
int32_t textEntry = 0;
volatile std::sig_atomic_t quitSignal = 0;
int32_t quitRequested = 0;
void (*quitHook)() = nullptr;
void (*fullscreenToggleHook)() = nullptr;

int32_t UP_KEY = DEFAULT_UP_KEY, DOWN_KEY = DEFAULT_DOWN_KEY, LEFT_KEY = DEFAULT_LEFT_KEY,
        RIGHT_KEY = DEFAULT_RIGHT_KEY, JUMP_KEY = DEFAULT_JUMP_KEY, START_KEY = DEFAULT_START_KEY;
int32_t JUMP_BUTTON = DEFAULT_JUMP_BUTTON, START_BUTTON = DEFAULT_START_BUTTON,
        PAUSE_BUTTON = DEFAULT_PAUSE_BUTTON, ESCAPE_BUTTON = DEFAULT_ESCAPE_BUTTON;
int32_t UP_BUTTON = DEFAULT_UP_BUTTON, DOWN_BUTTON = DEFAULT_DOWN_BUTTON,
        LEFT_BUTTON = DEFAULT_LEFT_BUTTON, RIGHT_BUTTON = DEFAULT_RIGHT_BUTTON;

SDL_Joystick* joystick = nullptr;
void (*inputHook)() = nullptr;

namespace {

// Stick axis values past ±31000 count as a held direction, and values in between count as the
// centre. For example, 31500 on axis 0 holds right, while 20000 releases only if a stick or hat is
// holding a direction (keyType 2).
constexpr int AXIS_LIMIT = 31000;
// Lets keyUp swallow the Return release that belongs to an Alt+Return toggle.
bool toggleReturnHeld = false;  // Return went down as Alt+Return and has not come up
constexpr int KEY_ESCAPE = 27;

// Sets a direction and clears its opposite in the same step. For example, with lastKey 0x40
// (down), hold(KEY_UP, KEY_DOWN) gives (0x40|0x80)&~0x40 = 0x80.
void hold(int32_t bit, int32_t opposite)
{
    controls.lastKey = (controls.lastKey | bit) & ~opposite;
}

// lastKeyTyped holds a single value that checkInput clears first, so only the last release handled
// in one checkInput is reported.
void release(int32_t bit)
{
    controls.lastKey &= ~bit;
    controls.lastKeyTyped = bit;
}

// Releases the first held of two opposite directions and reports it.
bool releaseHeld(int32_t first, int32_t second)
{
    if (controls.lastKey & first) {
        release(first);
        return true;
    }
    if (controls.lastKey & second) {
        release(second);
        return true;
    }
    return false;
}

bool isLetter(int32_t s)
{
    return s >= 'a' && s <= 'z';
}

bool boundToAControl(int32_t s)
{
    return s == UP_KEY || s == DOWN_KEY || s == LEFT_KEY || s == RIGHT_KEY || s == JUMP_KEY || s == START_KEY;
}

bool jumpsAsWell(int32_t s)
{
    return s == SECOND_JUMP_KEY && !boundToAControl(s);
}

void keyDown(int32_t s, int32_t mod)
{
    controls.lastKeySym = s;
    controls.lastJButton = -1;
    // Clearing lastKeySym keeps screens that wait for a key press from taking the toggle as one.
    if (s == SDLK_RETURN && (mod & KMOD_ALT)) {
        if (fullscreenToggleHook)
            fullscreenToggleHook();
        controls.lastKeySym = 0;
        toggleReturnHeld = true;
        return;
    }
    // lastKeySym is already set above, so a typed letter still reaches the name entry without
    // moving or jumping.
    if (textEntry && isLetter(s))
        return;
    if (s == UP_KEY)
        hold(KEY_UP, KEY_DOWN);
    else if (s == DOWN_KEY)
        hold(KEY_DOWN, KEY_UP);
    else if (s == RIGHT_KEY)
        hold(KEY_RIGHT, KEY_LEFT);
    else if (s == LEFT_KEY)
        hold(KEY_LEFT, KEY_RIGHT);
    // This chain is separate from the direction chain, so one key bound to both up and jump does
    // both. Escape sets done only when it is bound to neither jump nor start.
    if (s == JUMP_KEY || jumpsAsWell(s))
        controls.lastKey |= KEY_JUMP;
    else if (s == START_KEY)
        controls.lastKey |= KEY_START;
    else if (s == KEY_ESCAPE)
        controls.done = 1;
}

void keyUp(int32_t s)
{
    controls.lastJButton = -1;
    // The toggle flag is cleared here, so only the first Return release after Alt+Return is
    // ignored.
    if (s == SDLK_RETURN && toggleReturnHeld) {
        // The Return of Alt+Return is no start press, however Alt is let go.
        toggleReturnHeld = false;
        return;
    }
    if (textEntry && isLetter(s))
        return;
    if (s == UP_KEY)
        release(KEY_UP);
    else if (s == DOWN_KEY)
        release(KEY_DOWN);
    else if (s == RIGHT_KEY)
        release(KEY_RIGHT);
    else if (s == LEFT_KEY)
        release(KEY_LEFT);
    // When the jump key is also the up key, KEY_JUMP is released after KEY_UP, so lastKeyTyped
    // ends as KEY_JUMP.
    if (s == JUMP_KEY || jumpsAsWell(s))
        release(KEY_JUMP);
    else if (s == START_KEY)
        release(KEY_START);
}

// Axis 1 is vertical, with negative values meaning up, and axis 0 is horizontal. With no jump
// button bound (-1), pushing up also holds jump, and centring the stick releases it.
void axisMotion(int axis, int value)
{
    if (axis == 1) {
        if (value < -AXIS_LIMIT) {
            hold(KEY_UP, KEY_DOWN);
            controls.keyType = 2;
            if (JUMP_BUTTON == -1)
                controls.lastKey |= KEY_JUMP;
        } else if (value > AXIS_LIMIT) {
            hold(KEY_DOWN, KEY_UP);
            controls.keyType = 2;
        } else if (controls.keyType == 2) {
            releaseHeld(KEY_DOWN, KEY_UP);
            if (JUMP_BUTTON == -1 && (controls.lastKey & KEY_JUMP))
                release(KEY_JUMP);
            controls.keyType = 0;
        }
    } else if (axis == 0) {
        if (value > AXIS_LIMIT) {
            hold(KEY_RIGHT, KEY_LEFT);
            controls.keyType = 2;
        } else if (value < -AXIS_LIMIT) {
            hold(KEY_LEFT, KEY_RIGHT);
            controls.keyType = 2;
        } else if (controls.keyType == 2) {
            releaseHeld(KEY_RIGHT, KEY_LEFT);
            controls.keyType = 0;
        }
    }
}

// h is a hat bit mask tested against the bound masks. Up wins over down and left wins over right
// when both bits are set, and a diagonal holds one of each. Only a centred hat (0) releases.
void hatMotion(int h)
{
    if (h & UP_BUTTON) {
        hold(KEY_UP, KEY_DOWN);
        controls.keyType = 2;
    } else if (h & DOWN_BUTTON) {
        hold(KEY_DOWN, KEY_UP);
        controls.keyType = 2;
    }
    if (h & LEFT_BUTTON) {
        hold(KEY_LEFT, KEY_RIGHT);
        controls.keyType = 2;
    } else if (h & RIGHT_BUTTON) {
        hold(KEY_RIGHT, KEY_LEFT);
        controls.keyType = 2;
    }
    if (h == 0 && controls.keyType == 2) {
        releaseHeld(KEY_DOWN, KEY_UP);
        releaseHeld(KEY_RIGHT, KEY_LEFT);
    }
}


}  // namespace

// Restores every key and button binding, but leaves cfgUp2Jump as it is.
void resetDefaultControls()
{
    UP_KEY = DEFAULT_UP_KEY;
    DOWN_KEY = DEFAULT_DOWN_KEY;
    LEFT_KEY = DEFAULT_LEFT_KEY;
    RIGHT_KEY = DEFAULT_RIGHT_KEY;
    JUMP_KEY = DEFAULT_JUMP_KEY;
    START_KEY = DEFAULT_START_KEY;
    JUMP_BUTTON = DEFAULT_JUMP_BUTTON;
    START_BUTTON = DEFAULT_START_BUTTON;
    UP_BUTTON = DEFAULT_UP_BUTTON;
    DOWN_BUTTON = DEFAULT_DOWN_BUTTON;
    LEFT_BUTTON = DEFAULT_LEFT_BUTTON;
    RIGHT_BUTTON = DEFAULT_RIGHT_BUTTON;
    PAUSE_BUTTON = DEFAULT_PAUSE_BUTTON;
    ESCAPE_BUTTON = DEFAULT_ESCAPE_BUTTON;
}

void handleEvent(const SDL_Event* e)
{
    switch (e->type) {
    case SDL_KEYDOWN:
        keyDown(int32_t(e->key.keysym.sym), int32_t(e->key.keysym.mod));
        break;
    case SDL_KEYUP:
        keyUp(int32_t(e->key.keysym.sym));
        break;
    case SDL_MOUSEBUTTONDOWN:
        // The button number is stored plus one, so 0 means no click.
        controls.lastMouse = e->button.button + 1;
        controls.lastmx = e->button.x;
        controls.lastmy = e->button.y;
        // For example, with presentX 160 and presentZoom 2, a click at x 480 maps to (480-160)/2 =
        // 160; the integer division truncates.
        if (fscreen) {
            // Back to the 320 x 240 drawing surface: the border off, the zoom divided out.
            controls.lastmx = (controls.lastmx - presentX) / presentZoom;
            controls.lastmy = (controls.lastmy - presentY) / presentZoom;
        }
        break;
    case SDL_JOYAXISMOTION:
        axisMotion(e->jaxis.axis, e->jaxis.value);
        break;
    case SDL_JOYHATMOTION:
        hatMotion(e->jhat.value);
        break;
    case SDL_JOYBUTTONDOWN:
        controls.lastJButton = e->jbutton.button;
        // A zero lastKeySym tells screens that the latest press came from the pad, not a key.
        controls.lastKeySym = 0;
        if (e->jbutton.button == JUMP_BUTTON)
            controls.lastKey |= KEY_JUMP;
        else if (e->jbutton.button == START_BUTTON)
            controls.lastKey |= KEY_START;
        else if (e->jbutton.button == ESCAPE_BUTTON)
            controls.done = 1;
        break;
    // A button release leaves lastJButton as it is.
    case SDL_JOYBUTTONUP:
        controls.lastKeySym = 0;
        if (e->jbutton.button == JUMP_BUTTON)
            release(KEY_JUMP);
        else if (e->jbutton.button == START_BUTTON)
            release(KEY_START);
        break;
    case SDL_QUIT:
        controls.done = 1;
        windowClosed = 1;
        break;
    default:
        break;
    }
}

void checkInput()
{
    // Cleared first, so lastKeyTyped reports only releases handled in this call.
    controls.lastKeyTyped = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
#ifdef __EMSCRIPTEN__
        webTranslateEvent(&event);
#endif
        // Checked before handleEvent, which only sets done and windowClosed.
        if (event.type == SDL_QUIT)
            quitRequested = 1;
        handleEvent(&event);
    }
    // Runs after the queue is drained, so a replay sees, or replaces, the whole frame's state.
    if (inputHook)
        inputHook();
    if (quitSignal)
        quitRequested = 1;
    // Without quitHook, quitRequested stays set and nothing ends here.
    if (quitRequested && quitHook)
        quitHook();
}

void setControlFlags()
{
    int32_t k = controls.lastKey;
    controls.space = (k & KEY_START) != 0;
    controls.left = (k & KEY_LEFT) != 0;
    controls.right = (k & KEY_RIGHT) != 0;
    controls.up = (k & KEY_UP) != 0;
    controls.crawl = (k & KEY_DOWN) != 0;
    // For example, lastKey 0x80 with cfgUp2Jump 1 gives up 1 and jump 1.
    controls.jump = (k & KEY_JUMP) != 0 || ((k & KEY_UP) && cfgUp2Jump);
}

void checkQuitRequest()
{
    SDL_PumpEvents();
    SDL_Event event;
    // SDL_PEEKEVENT leaves the quit event queued, so the next checkInput still handles it and sets
    // done and windowClosed.
    if (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_QUITMASK) > 0 || quitSignal)
        quitRequested = 1;
    if (quitRequested && quitHook)
        quitHook();
}

int isSpace()
{
    // When the jump key is the up key, every up release ends as a KEY_JUMP release, so that case
    // is left out and climbing is not read as a confirm.
    return controls.lastKeyTyped == KEY_START || (controls.lastKeyTyped == KEY_JUMP && JUMP_KEY != UP_KEY);
}

// Polls every 10 ms until no key and no pad button is held, then clears the press state. Hat and
// stick positions are not counted.
void waitKeyUp()
{
    for (;;) {
        SDL_Delay(10);
        // A quit request is checked on every round, so closing the window still ends the wait.
        checkQuitRequest();
#ifdef __EMSCRIPTEN__
        int held = webHeldKeys();
#else
        int numKeys = 0;
        Uint8* keys = SDL_GetKeyState(&numKeys);
        int held = 0;
        for (int k = 0; k < numKeys; k++)
            if (keys[k] && k != SDLK_NUMLOCK && k != SDLK_CAPSLOCK && k != SDLK_SCROLLOCK)
                held++;
#endif
        if (joystick) {
            SDL_JoystickUpdate();
            int buttons = SDL_JoystickNumButtons(joystick);
            for (int b = 0; b < buttons; b++)
                held += SDL_JoystickGetButton(joystick, b) ? 1 : 0;
        }
        if (held == 0)
            break;
    }
    controls.lastJButton = -1;
    controls.lastKeySym = 0;
    controls.lastKeyTyped = 0;
    controls.lastKey = 0;
}

// Returns the 1-based line under the latest click, or -1, and consumes the click position. For
// example, top 100, height 60, lineHeight 20 and lastmy 145 give (145-100)/20+1 = 3.
int checkMouseLine(int top, int height, int lineHeight)
{
    int result = -1;
    if (controls.lastmy >= top && controls.lastmy < top + height)
        result = (controls.lastmy - top) / lineHeight + 1;
    controls.lastmx = -1;
    controls.lastmy = -1;
    return result;
}

int keySymIsOk(int32_t symbol)
{
    // Escape may not be bound, because keyDown sets done for it only while no control uses it.
    return symbol != KEY_ESCAPE;
}

int32_t keyID(int32_t stored, int32_t /*current*/)
{
    // The current value is ignored, and the stored symbol is returned unchanged.
    return stored;
}
