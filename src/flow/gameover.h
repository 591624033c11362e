// Game over: the last life is gone. GAME OVER over the living scene, the
// hiscore name entry, then the continue question, whose answer replays the
// level or goes back to the title with a fresh score.
#pragma once

#include "figure/figure.h"

#include <cstdint>

// The answer on the continue question from the latest poll: KEY_LEFT (YES),
// KEY_RIGHT (NO) or 0; a click answers by the half of the screen it hit.
int32_t continueAnswer();
// The reset after the question: a new score and lives, and with NO the
// title, opening on the hiscore page when a new entry was made.
void finishGameOver(int32_t answer);
// The whole sequence; frameNo keeps counting for the scene's animations.
void gameOver(Figure* fig, int32_t* frameNo);
