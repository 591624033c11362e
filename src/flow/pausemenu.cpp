// The pause menu (first cut: any confirmation goes on playing).
#include "flow/pausemenu.h"

#include "flow/gamestate.h"
#include "input/keyhelper.h"

void pauseMenuInput()
{
    if (isSpace()) {
        paused = 0;
        workflow = 0;
    }
}

void drawPauseMenu(int32_t)
{
}
