// The savegame (first cut: nothing is written).
#include "persist/savegame.h"

#include "flow/gamestate.h"

void saveGame()
{
    saved = level - 1;
}

int32_t loadGame()
{
    return 0;
}
