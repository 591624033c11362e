// Key names for the screens that explain the controls. The media layer names
// keys in lower case with characters the fonts lack; these are upper case,
// letters, digits and blanks only.
#include "input/keynames.h"

#include "input/keyhelper.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

struct NamedKey {
    int32_t symbol;
    const char* name;
};

// Shorter or clearer than the media layer's own names.
constexpr NamedKey NAMED_KEYS[] = {
    {SDLK_UP, "UP"},           {SDLK_DOWN, "DOWN"},         {SDLK_LEFT, "LEFT"},
    {SDLK_RIGHT, "RIGHT"},     {SDLK_LCTRL, "LEFT CTRL"},   {SDLK_RCTRL, "RIGHT CTRL"},
    {SDLK_LSHIFT, "LEFT SHIFT"}, {SDLK_RSHIFT, "RIGHT SHIFT"}, {SDLK_LALT, "LEFT ALT"},
    {SDLK_RALT, "RIGHT ALT"},  {SDLK_RETURN, "RETURN"},     {SDLK_SPACE, "SPACE"},
    {SDLK_TAB, "TAB"},         {SDLK_BACKSPACE, "BACKSPACE"}, {SDLK_KP_ENTER, "KEYPAD ENTER"},
};

bool isArrowSet()
{
    return UP_KEY == SDLK_UP && DOWN_KEY == SDLK_DOWN && LEFT_KEY == SDLK_LEFT && RIGHT_KEY == SDLK_RIGHT;
}

// Appends text to a string that must already end with a NUL, cutting text to fit. It does nothing
// once the buffer is full.
void append(char* out, int size, const char* text)
{
    const size_t used = std::strlen(out);
    if (used + 1 < size_t(size))
        std::snprintf(out + used, size_t(size) - used, "%s", text);
}

}  // namespace

// Tries the fixed table first, then letters and digits, F keys and keypad digits, and last the
// library's name filtered to upper-case letters, digits and blanks. For example, SDLK_F1+4 gives
// "F5".
void keyName(int32_t symbol, char* out, int size)
{
    for (const NamedKey& k : NAMED_KEYS)
        if (k.symbol == symbol) {
            std::snprintf(out, size_t(size), "%s", k.name);
            return;
        }
    if ((symbol >= 'a' && symbol <= 'z') || (symbol >= '0' && symbol <= '9')) {
        std::snprintf(out, size_t(size), "%c", char(std::toupper(symbol)));
        return;
    }
    if (symbol >= SDLK_F1 && symbol <= SDLK_F15) {
        std::snprintf(out, size_t(size), "F%d", int(symbol - SDLK_F1 + 1));
        return;
    }
    if (symbol >= SDLK_KP0 && symbol <= SDLK_KP9) {
        std::snprintf(out, size_t(size), "KEYPAD %d", int(symbol - SDLK_KP0));
        return;
    }
    // The range check keeps symbols outside the library's key table away from SDL_GetKeyName.
    const char* name = symbol > 0 && symbol < SDLK_LAST ? SDL_GetKeyName(SDLKey(symbol)) : nullptr;
    int n = 0;
    // n + 1 < size leaves room for the NUL terminator, so size must be at least 1.
    for (; name && *name && n + 1 < size; name++) {
        const unsigned char c = static_cast<unsigned char>(*name);
        if (std::isalnum(c) || c == ' ')
            out[n++] = char(std::toupper(c));
    }
    out[n] = 0;
    // A key the media layer cannot name, or names only with signs.
    if (n == 0 || !std::strcmp(out, "UNKNOWN KEY"))
        std::snprintf(out, size_t(size), "?");
}

void jumpControlsText(char* out, int size)
{
    char name[KEY_NAME_SIZE];
    keyName(JUMP_KEY, name, sizeof name);
    // An unbound jump key (0 or less) shows "?".
    std::snprintf(out, size_t(size), "%s", JUMP_KEY > 0 ? name : "?");
    // The same test as jumpsAsWell: Space jumps only while no control is bound to it.
    const bool spaceFree = SECOND_JUMP_KEY != UP_KEY && SECOND_JUMP_KEY != DOWN_KEY && SECOND_JUMP_KEY != LEFT_KEY &&
                           SECOND_JUMP_KEY != RIGHT_KEY && SECOND_JUMP_KEY != JUMP_KEY &&
                           SECOND_JUMP_KEY != START_KEY;
    if (spaceFree)
        append(out, size, " OR SPACE");
    if (cfgUp2Jump && UP_KEY != JUMP_KEY) {
        keyName(UP_KEY, name, sizeof name);
        append(out, size, " OR ");
        append(out, size, name);
    }
    if (joystick && JUMP_BUTTON >= 0) {
        // The number is shown one higher, so button 0 reads "BUTTON 1".
        std::snprintf(name, sizeof name, " OR BUTTON %d", JUMP_BUTTON + 1);
        append(out, size, name);
    }
}

void walkControlsText(char* out, int size)
{
    if (isArrowSet()) {
        std::snprintf(out, size_t(size), "ARROWS");
        return;
    }
    // The keys are named in the order left, right, up, down, separated by single blanks.
    const int32_t keys[4] = {LEFT_KEY, RIGHT_KEY, UP_KEY, DOWN_KEY};
    out[0] = 0;
    for (int i = 0; i < 4; i++) {
        char name[KEY_NAME_SIZE];
        keyName(keys[i], name, sizeof name);
        if (i)
            append(out, size, " ");
        append(out, size, name);
    }
}

void controlsLine(char* out, int size, int width)
{
    char walk[4 * KEY_NAME_SIZE];
    char jump[4 * KEY_NAME_SIZE];
    walkControlsText(walk, sizeof walk);
    jumpControlsText(jump, sizeof jump);
    std::snprintf(out, size_t(size), "WALK: %s  JUMP: %s", walk, jump);
    // For example, with width 30, "WALK: ARROWS  JUMP: LEFT CTRL OR SPACE" (38 characters) is too
    // long, so it falls back to "JUMP: LEFT CTRL OR SPACE" (24 characters). Only if that is still
    // too long is it cut at width.
    if (int(std::strlen(out)) > width)
        std::snprintf(out, size_t(size), "JUMP: %s", jump);
    if (int(std::strlen(out)) > width && width < size)
        out[width] = 0;
}

void controlsSentence(char* out, int size)
{
    char walk[4 * KEY_NAME_SIZE];
    char jump[4 * KEY_NAME_SIZE];
    char pause[KEY_NAME_SIZE];
    walkControlsText(walk, sizeof walk);
    jumpControlsText(jump, sizeof jump);
    // The start key is named as the pause key, while Escape is fixed text.
    keyName(START_KEY, pause, sizeof pause);
    std::snprintf(out, size_t(size), "%s TO WALK AND CLIMB, %s TO JUMP, %s TO PAUSE, ESCAPE TO LEAVE", walk, jump,
                  pause);
}
