// Pictures (placeholder until the picture loader lands).
#include "gfx/images.h"

int32_t gfxSet = 0;

SDL_Surface* loadGFX(const char*, int, int, int, int)
{
    return SDL_CreateRGBSurface(0, 8, 8, 16, 0, 0, 0, 0);
}
SDL_Surface* loadGFXFromMemory(const uint8_t*, int32_t, int, int, int, int)
{
    return nullptr;
}
void setColorKey(SDL_Surface*, int, int, int) {}
void darken() {}
