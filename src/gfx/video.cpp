// The display: opens one of the three configurations, owns the drawing
// surface and the scaled display, the named colours, and presents each frame
// through the chosen scaler. Also the primitive fills and blits.
#include "gfx/video.h"

#include "app/error.h"
#include "gfx/imageset.h"
#include "gfx/scalers.h"
#include "world/scroll.h"

#include <cstdlib>

SDL_Surface* screen = nullptr;
SDL_Surface* fscreen = nullptr;
SDL_Surface* black = nullptr;
uint8_t* aabuf = nullptr;
int32_t ScalingMethod = 0;
int32_t fs = 0;
int32_t bpp = 16;
int32_t full_width = 640;
int32_t full_height = 480;
uint32_t BLACK, RED, DRED, BLUE, LBLUE, DBLUE, PURPLE, GREY, LGREY, DGREY;

namespace {

bool quitRegistered = false;  // SDL_Quit is registered with atexit once

}  // namespace

SDL_Surface* gfxSetVideoMode()
{
    static char centre[] = "SDL_VIDEO_WINDOW_POS=center";
    putenv(centre);

    // Freeing the display surface itself is a no-op in SDL, so this is safe
    // whether screen is the window or the off-screen drawing surface.
    freeSurface(fscreen);
    freeSurface(screen);
    fscreen = nullptr;
    screen = nullptr;

    full_width = 640;
    full_height = 480;
    if (!quitRegistered) {
        std::atexit(SDL_Quit);
        quitRegistered = true;
    }

    if (fs)
        fscreen = SDL_SetVideoMode(full_width, full_height, bpp, SDL_HWSURFACE | SDL_DOUBLEBUF | SDL_FULLSCREEN);
    else if (ScalingMethod == 0)
        return SDL_SetVideoMode(320, 240, bpp, 0);
    else
        fscreen = SDL_SetVideoMode(full_width, full_height, bpp, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (!fscreen)
        error("Unable to set video mode", SDL_GetError());

    const SDL_PixelFormat* f = fscreen->format;
    return SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
}

void gfxInitColors()
{
    const SDL_PixelFormat* f = screen->format;
    BLACK = SDL_MapRGB(f, 0, 0, 0);
    RED = SDL_MapRGB(f, 255, 0, 0);
    DRED = SDL_MapRGB(f, 128, 0, 0);
    BLUE = SDL_MapRGB(f, 0, 0, 255);
    LBLUE = SDL_MapRGB(f, 55, 114, 255);
    DBLUE = SDL_MapRGB(f, 0, 0, 128);
    PURPLE = SDL_MapRGB(f, 255, 0, 255);
    GREY = SDL_MapRGB(f, 128, 128, 128);
    LGREY = SDL_MapRGB(f, 192, 192, 192);
    DGREY = SDL_MapRGB(f, 96, 96, 96);
}

void gfxPrepareBlackScreen()
{
    const SDL_PixelFormat* f = screen->format;
    black = SDL_CreateRGBSurface(SDL_HWSURFACE, 320, 240, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (!black)
        return;
    SDL_FillRect(black, nullptr, BLACK);
    SDL_SetAlpha(black, SDL_SRCALPHA, 128);
}

void gfxShutdown()
{
    std::free(aabuf);
    aabuf = nullptr;
}

void flipScreen()
{
    if (!fscreen) {
        SDL_Flip(screen);
        return;
    }
    switch (ScalingMethod) {
    case 2:
        Scale2X();
        break;
    case 3:
        Scanline2x();
        break;
    case 4:
        Bilinear2();
        break;
    case 5:
        antiAlias2();
        break;
    default:
        zoom2();
        break;
    }
    SDL_Flip(fscreen);
}

void fillRect(SDL_Surface* dst, int x, int y, int w, int h, uint32_t colour)
{
    SDL_Rect r;
    r.x = Sint16(x);
    r.y = Sint16(y);
    r.w = Uint16(w);
    r.h = Uint16(h);
    SDL_FillRect(dst, &r, colour);
}

void blitImage(SDL_Surface* src, int x, int y, SDL_Surface* dst)
{
    SDL_Rect r;
    r.x = Sint16(x);
    r.y = Sint16(y);
    r.w = 0;
    r.h = 0;
    SDL_BlitSurface(src, nullptr, dst, &r);
}

void blitSurface(SDL_Surface* src, SDL_Rect* sr, SDL_Surface* dst, SDL_Rect* dr)
{
    SDL_BlitSurface(src, sr, dst, dr);
}

void drawSprite(int x, int y, int tile)
{
    // Tiles wholly outside the visible strip never reach the blitter; the
    // vertical test folds y < -15 and y > 240 into one unsigned comparison.
    if (x + 16 < step || step + 320 < x || unsigned(y + 15) > 255u)
        return;
    blitImage(blocks[tile], x - step, y, screen);
}

void freeSurface(SDL_Surface* s)
{
    if (s)
        SDL_FreeSurface(s);
}
