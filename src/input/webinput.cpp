// Key and pad events of the browser's SDL, translated to the desktop's
// numbering before the control state sees them.
#ifdef __EMSCRIPTEN__

#include "input/webinput.h"

#include <cstdint>

namespace {

// The browser's SDL gives keys without a character their scan code + 1024.
constexpr int32_t SCAN = 1024;
// The lock keys, which can stay latched: num, caps and scroll lock.
constexpr int32_t NUM_LOCK = SCAN | 83, CAPS_LOCK = SCAN | 57, SCROLL_LOCK = SCAN | 71;

struct KeyPair {
    int32_t browser;
    int32_t sdl12;
};

constexpr KeyPair KEYS[] = {
    {SCAN | 82, 273},  {SCAN | 81, 274},  {SCAN | 79, 275},  {SCAN | 80, 276},  // arrows
    {SCAN | 73, 277},  {SCAN | 74, 278},  {SCAN | 77, 279},  {SCAN | 75, 280},  {SCAN | 78, 281},
    {SCAN | 104, 294}, {SCAN | 105, 295}, {SCAN | 106, 296},                    // F13..F15
    {NUM_LOCK, 300},   {CAPS_LOCK, 301},  {SCROLL_LOCK, 302},                   // locks
    {SCAN | 229, 303}, {SCAN | 225, 304}, {SCAN | 228, 305}, {SCAN | 224, 306},  // shifts, controls
    {SCAN | 230, 307}, {SCAN | 226, 308}, {SCAN | 227, 311}, {SCAN | 231, 312},  // alts, super keys
    {SCAN | 101, 319}, {SCAN | 98, 256},  {SCAN | 99, 266},  {SCAN | 84, 267},  // menu, keypad
    {SCAN | 85, 268},  {SCAN | 86, 269},  {SCAN | 87, 270},
};

int32_t sdl12Key(int32_t key)
{
    if (key < SCAN)
        return key;  // characters are the same in both
    if (key >= (SCAN | 58) && key <= (SCAN | 69))
        return 282 + key - (SCAN | 58);  // F1..F12
    if (key >= (SCAN | 89) && key <= (SCAN | 97))
        return 257 + key - (SCAN | 89);  // keypad 1..9
    for (const KeyPair& k : KEYS)
        if (k.browser == key)
            return k.sdl12;
    return 0;
}

// The standard layout's buttons (A B X Y, shoulders, triggers, back, start,
// sticks, cross, home) as the desktop's driver numbers them; -1 for the cross.
constexpr int8_t PAD_BUTTONS[17] = {0, 1, 2, 3, 4, 5, 11, 12, 6, 7, 9, 10, -1, -1, -1, -1, 8};
constexpr int FIRST_CROSS = 12;
// The cross's buttons, up, down, left and right, as hat bits.
constexpr uint8_t CROSS_HAT[4] = {SDL_HAT_UP, SDL_HAT_DOWN, SDL_HAT_LEFT, SDL_HAT_RIGHT};
uint8_t crossHeld = 0;

void translateButton(SDL_Event* e)
{
    const int b = e->jbutton.button;
    if (b >= 17)
        return;
    if (PAD_BUTTONS[b] >= 0) {
        e->jbutton.button = uint8_t(PAD_BUTTONS[b]);
        return;
    }
    const uint8_t bit = CROSS_HAT[b - FIRST_CROSS];
    if (e->type == SDL_JOYBUTTONDOWN)
        crossHeld |= bit;
    else
        crossHeld &= uint8_t(~bit);
    const int which = e->jbutton.which;
    e->type = SDL_JOYHATMOTION;
    e->jhat.which = which;
    e->jhat.hat = 0;
    e->jhat.value = crossHeld;
}

}  // namespace

void webTranslateEvent(SDL_Event* e)
{
    if (e->type == SDL_KEYDOWN || e->type == SDL_KEYUP)
        e->key.keysym.sym = sdl12Key(e->key.keysym.sym);
    else if (e->type == SDL_JOYBUTTONDOWN || e->type == SDL_JOYBUTTONUP)
        translateButton(e);
}

int webHeldKeys()
{
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    int held = 0;
    for (int k = 0; keys && k < count; k++)
        if (keys[k] && k != NUM_LOCK && k != CAPS_LOCK && k != SCROLL_LOCK)
            held++;
    return held;
}

#endif  // __EMSCRIPTEN__
