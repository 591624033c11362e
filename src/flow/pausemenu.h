// The pause menu: START OVER, GO ON, EXIT and, once unlocked, SKIP LEVEL over
// the frozen level. The game loop runs its input once per paused frame and
// the frame composer draws it over the darkened scene.
#pragma once

#include <cstdint>

constexpr int32_t PAUSE_START_OVER = 1;
constexpr int32_t PAUSE_GO_ON = 2;
constexpr int32_t PAUSE_EXIT = 3;
constexpr int32_t PAUSE_SKIP = 4;

// Items listed: 3, or 4 with SKIP LEVEL.
int32_t pauseItemCount();
// One paused frame's input for the game's hero: a click, then the released
// control; moves the selection (workflow) or confirms an item.
void pauseMenuInput();
// Draws the title and the items; the selected one blinks with frameNo.
void drawPauseMenu(int32_t frameNo);
