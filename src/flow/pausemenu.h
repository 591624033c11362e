// The pause menu: START OVER, GO ON, EXIT and SKIP LEVEL over the frozen level.
#pragma once

#include <cstdint>

// One paused frame's input: moves the selection or confirms an item.
void pauseMenuInput();
// Draws the menu over the darkened scene.
void drawPauseMenu(int32_t frameNo);
