// The cheat sequences of the title menu: six direction releases in a row
// switch on one cheat. All sequences are followed at once from a shared
// position; the fourth joins in only after the matcher has been reset.
#pragma once

#include <array>
#include <cstdint>

constexpr int NUM_CHEATS = 4;
constexpr int CHEAT_LENGTH = 6;

extern const std::array<int32_t, NUM_CHEATS * CHEAT_LENGTH> cheatCodes;  // KEY_UP/DOWN/LEFT/RIGHT, six per cheat
extern std::array<int32_t, NUM_CHEATS> indexesToCheck;  // 1 while a sequence is still being followed

// Feeds one released direction to the matcher; 1 when it completed a
// sequence and that cheat is now on.
int32_t checkCheatKey(int32_t direction);
