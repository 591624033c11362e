// Composing a frame of a level: background, tiles, actors and hero in their
// layers, the head-up display, and the blinking overlays.
#pragma once

#include "figure/figure.h"

#include <cstdint>

constexpr int32_t HUD_BAR_WIDTH = 94;

extern int32_t ticker;        // blink phase of the overlay messages, 0..31
extern int32_t makePictures;  // 1: drawn frames make pixels and present them; 0: they only settle the game's state (the automated player)

// Filled pixels of a HUD bar showing value out of full.
int32_t hudBarWidth(int32_t value, int32_t full);
// Draws one frame; with present set it also presents and paces it. A frame
// the pacer skips changes nothing. A drawn one first settles what drawing
// decides in the game (the platforms' blink, the chickens' hop and escape,
// the boss sheet's pose, the overlays' blink phase), whether or not its
// pixels are made, then makes them from that state when makePictures is set.
void drawScreen(int32_t frameNo, const Figure* fig, int32_t present);
