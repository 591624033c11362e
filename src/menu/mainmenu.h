// The title menu over the scrolling title level: PRESS START, the five items,
// the hiscore and options pages, and the cheat sequences.
#pragma once

#include "figure/figure.h"

#include <cstdint>

// One title frame's input; 1 when NEW GAME, CONTINUE or EXIT was chosen (see workflow).
int32_t checkMenuKeys(Figure* fig, int32_t frameNo);
// Draws the page for workflow over the scene, presents and paces.
void drawMainMenuItems(int32_t frameNo);
