// The savegame: the last completed level, hidden twice under a random 16-bit
// mask in the 4 bytes of savegame.dat so that a damaged file is recognised.
#pragma once

#include <cstdint>

constexpr int SAVEGAME_SIZE = 4;
// Mask used when ten random draws all gave 0x0000 or 0xFFFF.
constexpr uint16_t SAVEGAME_FALLBACK_MASK = 0xA53C;

// Records level - 1 in savegame.dat and in saved.
void saveGame();
// The saved level 1..34, or 0 when there is no valid savegame.
int32_t loadGame();
