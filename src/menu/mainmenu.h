// The title menu over the scrolling title level: PRESS START, the five items,
// the hiscore and options pages, and the cheat sequences. Once useTitleMenu
// has run, the game loop calls checkMenuKeys for the input and
// drawMainMenuItems for the drawing of every title frame.
#pragma once

#include "figure/figure.h"

#include <cstdint>

// Hands the two calls below to the game loop's title frames.
void useTitleMenu();
// One title frame's input; 1 when NEW GAME, CONTINUE or EXIT was chosen (see workflow).
int32_t checkMenuKeys(Figure* fig, int32_t frameNo);
// Draws the page for workflow over the scene, presents and paces.
void drawMainMenuItems(int32_t frameNo);
// The title layer of pages 0..5: picture, scroller, version and items;
// presents, paces and moves the scroller on.
void drawMainMenu(int32_t frameNo);
