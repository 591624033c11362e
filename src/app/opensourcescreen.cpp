// The credits page: still text until any key, button or click, with a line
// naming the keys that walk and jump.
#include "app/opensourcescreen.h"

#include "gfx/fonts.h"
#include "gfx/video.h"
#include "input/controls.h"
#include "input/keynames.h"
#include "resources/messages.h"

namespace {

struct CreditLine {
    int y;
    int message;
};

constexpr CreditLine CREDIT_LINES[] = {
    {40, 94}, {80, 95}, {90, 96}, {100, 97}, {120, 98}, {130, 99},
    {150, 100}, {160, 101}, {170, 102}, {180, 103}, {210, 104},
};

constexpr int CONTROLS_Y = 226;
constexpr int SCREEN_CHARS = 40;  // small-font characters across the screen

}  // namespace

void opensourceInit()
{
    controls.lastKeySym = 0;
    controls.lastMouse = 0;
    controls.lastJButton = -1;
}

void opensourceRender(SDL_Surface* surface)
{
    fillRect(surface, 0, 0, 320, 240, BLACK);
    for (const CreditLine& line : CREDIT_LINES)
        drawTextCenterAt(surface, msg(line.message), line.y, line.message == 94 ? fontbig : font);
    // The first screen a new player sees names the keys that play the game.
    char controls[96];
    controlsLine(controls, sizeof controls, SCREEN_CHARS);
    drawTextCenterAt(surface, controls, CONTROLS_Y, font);
}

int opensourceUpdate()
{
    return controls.lastJButton >= 0 || controls.lastKeySym != 0 || controls.lastMouse != 0;
}

void opensourceShutdown()
{
}
