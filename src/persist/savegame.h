// The savegame: the last completed level, masked and stored twice in savegame.dat.
#pragma once

#include <cstdint>

// Records level - 1 as the last completed level and sets saved to it.
void saveGame();
// The saved level 1..34, or 0 when there is none or the file is damaged.
int32_t loadGame();
