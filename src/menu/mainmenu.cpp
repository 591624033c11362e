// The title menu (first cut: the title level glides by and START begins a new game).
#include "menu/mainmenu.h"

#include "app/fpshelper.h"
#include "flow/gamestate.h"
#include "gfx/video.h"
#include "input/keyhelper.h"
#include "world/scroll.h"

int32_t checkMenuKeys(Figure*, int32_t)
{
    moveForward(1);
    if (isSpace()) {
        workflow = 1;
        return 1;
    }
    return 0;
}

void drawMainMenuItems(int32_t)
{
    if (!skipFrame)
        flipScreen();
    controlFPS();
}
