// The screens at the seams of play: the level-complete tally, game over with
// the continue question, the story pictures before level 1 and the finale.
#pragma once

#include "figure/figure.h"

#include <cstdint>

// Counts the bonuses of a won level; returns once the player has acknowledged it.
void showMadeIt(Figure* fig);
// Game over and the continue question; leaves the loop ready to replay the
// level or to show the title.
void gameOver(Figure* fig, int32_t* frameNo);
// The two story pictures; Escape goes back to the title and sets *musicReload.
void drawGameIntro(int32_t* musicReload);
// The finale after the last level, then the name entry and the title reset.
void showFinale(Figure* fig);
