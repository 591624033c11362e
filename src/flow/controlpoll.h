// The controls read once a frame, and what they ask of the game: a pause,
// leaving the screen, a level skip chosen in the pause menu.
#pragma once

#include <cstdint>

// The control poll with pause and escape handling: on a level (lvl > 0) that
// can pause, Start or a quit request opens the pause menu; elsewhere a quit
// request asks to leave.
void checkKey(int32_t lvl, int32_t canPause);
// The control poll without pause handling.
void pollControls();
