// The cheat matcher. Its position lives in cheatStruct.codePos; the live
// flags start with the fourth sequence clear, so that one is reachable only
// once a broken attempt has reset the matcher.
#include "menu/cheats.h"

#include "input/controls.h"
#include "world/playstate.h"

const std::array<int32_t, NUM_CHEATS * CHEAT_LENGTH> cheatCodes = {
    // hazards become solid blocks
    KEY_LEFT, KEY_RIGHT, KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_UP,
    // six lives
    KEY_DOWN, KEY_DOWN, KEY_UP, KEY_UP, KEY_RIGHT, KEY_LEFT,
    // the full-belly look
    KEY_RIGHT, KEY_DOWN, KEY_LEFT, KEY_UP, KEY_RIGHT, KEY_DOWN,
    // the fast hero
    KEY_UP, KEY_LEFT, KEY_DOWN, KEY_RIGHT, KEY_UP, KEY_LEFT,
};

std::array<int32_t, NUM_CHEATS> indexesToCheck = {1, 1, 1, 0};

namespace {

constexpr int FAST_HERO = 3;

void resetMatcher()
{
    indexesToCheck.fill(1);
    play.cheatStruct.codePos = 0;
}

}  // namespace

int32_t checkCheatKey(int32_t direction)
{
    const int pos = play.cheatStruct.codePos;
    int out = 0;
    for (int c = 0; c < NUM_CHEATS; c++) {
        if (indexesToCheck[size_t(c)] && cheatCodes[size_t(c * CHEAT_LENGTH + pos)] != direction)
            indexesToCheck[size_t(c)] = 0;
        if (!indexesToCheck[size_t(c)])
            out++;
    }

    if (indexesToCheck[FAST_HERO]) {
        if (++play.cheatStruct.codePos < CHEAT_LENGTH)
            return 0;
        resetMatcher();
        play.cheatStruct.fastHero = 1;
        return 1;
    }
    if (out == NUM_CHEATS) {
        resetMatcher();
        return 0;
    }
    if (++play.cheatStruct.codePos < CHEAT_LENGTH)
        return 0;

    // Where two sequences survive together the later one wins.
    if (indexesToCheck[2]) {
        play.cheatStruct.fullBellyLook = 1;
    } else if (indexesToCheck[1]) {
        play.cheatStruct.sixLives = 1;
        play.lives = 6;
    } else {
        play.cheatStruct.noDeadlyTiles = 1;
    }
    resetMatcher();
    return 1;
}
