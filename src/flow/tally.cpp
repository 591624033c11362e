// Tally, game over, story and finale (first cut: no screens are shown).
#include "flow/tally.h"

#include "flow/gameloop.h"
#include "flow/gamestate.h"
#include "world/levelmap.h"

void showMadeIt(Figure* fig)
{
    fig->active = 1;
}

void gameOver(Figure*, int32_t*)
{
    lives = cheatStruct.sixLives ? 6 : 3;
    score = 0;
    musicReload = 1;
    setStart(16, 100, 0);
}

void drawGameIntro(int32_t*)
{
}

void showFinale(Figure*)
{
    initVars0(-1);
}
