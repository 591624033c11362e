// Key and pad configuration. The bindings of a pass are cleared when it
// starts, so only keys given earlier in the same pass can clash, and every
// press is offered once: all keys must be up before the next one counts.
#include "menu/keyconfig.h"

#include "gfx/fpshelper.h"
#include "input/keyhelper.h"
#include "menu/options.h"
#include "world/playstate.h"

int32_t cfgStep = 0;
int32_t cfgUsed = 0;
int32_t key_timeout = 0;
std::array<int32_t, NUM_CONFIG_KEYS> old_inputs = {};

namespace {

constexpr int32_t TIMEOUT_60HZ = 600;
constexpr int32_t TIMEOUT_50HZ = 500;
constexpr int32_t NONE = -1;

// The bindings in the order they are saved in old_inputs.
int32_t* const savedKeys[NUM_CONFIG_KEYS] = {&START_KEY, &LEFT_KEY, &RIGHT_KEY, &DOWN_KEY, &UP_KEY, &JUMP_KEY};
// The bindings in the order the prompts ask for them.
int32_t* const askedKeys[NUM_CONFIG_KEYS] = {&START_KEY, &LEFT_KEY, &RIGHT_KEY, &UP_KEY, &DOWN_KEY, &JUMP_KEY};
int32_t* const padButtons[NUM_CONFIG_BUTTONS] = {&START_BUTTON, &JUMP_BUTTON};

int32_t* const* passBindings(int32_t* count)
{
    *count = cfgIndex == LINE_KEYS ? NUM_CONFIG_KEYS : NUM_CONFIG_BUTTONS;
    return cfgIndex == LINE_KEYS ? savedKeys : padButtons;
}

void beginPass()
{
    int32_t count = 0;
    int32_t* const* bindings = passBindings(&count);
    for (int32_t i = 0; i < count; i++) {
        old_inputs[size_t(i)] = *bindings[i];
        *bindings[i] = NONE;
    }
    cfgStatus = 1;
    cfgChanged = 1;
    cfgUsed = 0;
}

void abandonPass()
{
    waitKeyUp();
    cfgStatus = 0;
    play.escape = 0;
    controls.done = 0;
    int32_t count = 0;
    int32_t* const* bindings = passBindings(&count);
    for (int32_t i = 0; i < count; i++)
        *bindings[i] = old_inputs[size_t(i)];
}

void finishPass()
{
    cfgStatus = 0;
    waitKeyUp();
    checkInput();
}

bool keyTaken(int32_t sym)
{
    for (int32_t* binding : savedKeys)
        if (*binding == sym)
            return true;
    return !keySymIsOk(sym);
}

void offerButton()
{
    const int32_t b = controls.lastJButton;
    if (b < 0)
        return;  // a key press offers nothing to the pad
    if (b == START_BUTTON || b == JUMP_BUTTON) {
        cfgUsed = 1;
        return;
    }
    cfgUsed = 0;
    *padButtons[cfgStep] = b;
    if (cfgStep == 0) {
        cfgStep = 1;
        key_timeout = fullKeyTimeout();
    } else {
        controls.lastKeyTyped = 0;
        cfgStep = NUM_CONFIG_BUTTONS;
        finishPass();
    }
}

}  // namespace

int32_t fullKeyTimeout()
{
    return use50HzMode ? TIMEOUT_50HZ : TIMEOUT_60HZ;
}

int32_t timeoutSeconds()
{
    return use50HzMode ? (key_timeout + 49) / 50 : (key_timeout + 59) / 60;
}

void startConfig()
{
    key_timeout = fullKeyTimeout();
    cfgStep = 0;
    cfgCount = OPTION_DELAY;
    if (cfgIndex == LINE_PAD && !joystick)
        return;
    beginPass();
}

void configKey(int32_t* slot)
{
    const int32_t s = controls.lastKeySym;
    if (s > 0) {
        if (keyTaken(s)) {
            cfgUsed = 1;
        } else {
            *slot = s;
            cfgStep++;
            cfgUsed = 0;
            if (cfgStep == NUM_CONFIG_KEYS)
                finishPass();
            else
                key_timeout = fullKeyTimeout();
        }
    }
    waitKeyUp();
}

void configKeyOrPad()
{
    if (play.escape || key_timeout <= 0) {
        abandonPass();
    } else if (cfgCount != 0) {
        cfgCount--;
    } else if (controls.lastJButton == NONE && controls.lastKeySym == 0) {
        key_timeout--;
    } else if (cfgIndex == LINE_KEYS) {
        configKey(askedKeys[cfgStep]);
    } else {
        offerButton();
        waitKeyUp();
    }
}

int32_t configPrompt()
{
    if (cfgIndex == LINE_KEYS)
        return 29 + cfgStep;
    return cfgStep == 0 ? 37 : 38;
}
