// Opens the screen that loop and drawing tests share.
#include "support/dummyscreen.h"

#include "gfx/fpshelper.h"
#include "gfx/video.h"

#include <SDL.h>

#include <cstdlib>

void openDummyScreen()
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_VIDEO);
    windowZoom = 1;  // the plain 320 x 240 window: clicks land where they are pushed
    screen = gfxSetVideoMode();
    gfxInitColors();
    gfxPrepareBlackScreen();
    fpsNoWait = 1;
}
