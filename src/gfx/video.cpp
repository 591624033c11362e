// Display and presentation (placeholder until the display code lands).
#include "gfx/video.h"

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

SDL_Surface* gfxSetVideoMode()
{
    return SDL_SetVideoMode(320, 240, bpp, 0);
}
void gfxInitColors() {}
void gfxPrepareBlackScreen() {}
void gfxShutdown() {}
void flipScreen()
{
    SDL_Flip(screen);
}
void fillRect(SDL_Surface*, int, int, int, int, uint32_t) {}
void blitImage(SDL_Surface*, int, int, SDL_Surface*) {}
void blitSurface(SDL_Surface* src, SDL_Rect* sr, SDL_Surface* dst, SDL_Rect* dr)
{
    SDL_BlitSurface(src, sr, dst, dr);
}
void drawSprite(int, int, int) {}
void freeSurface(SDL_Surface* s)
{
    if (s)
        SDL_FreeSurface(s);
}
