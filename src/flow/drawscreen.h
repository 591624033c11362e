// Composing a frame of a level: background, tiles, actors and hero in their
// layers, the head-up display, and the blinking overlays.
#pragma once

#include "figure/figure.h"

#include <cstdint>

constexpr int32_t HUD_BAR_WIDTH = 94;

extern int32_t ticker;  // blink phase of the overlay messages, 0..31

// Filled pixels of a HUD bar showing value out of full.
int32_t hudBarWidth(int32_t value, int32_t full);
// Draws one frame; with present set it also presents and paces it.
void drawScreen(int32_t frameNo, const Figure* fig, int32_t present);
