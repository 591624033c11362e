// The level loop: the title level, levels 1 to 34, lives, game over and the finale.
#pragma once

#include <cstdint>

// The whole game after the intro screens; returns when the player quits.
void run(int32_t testFlag);
