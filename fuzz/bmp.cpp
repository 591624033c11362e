// Fuzz target: the BMP header check, and SDL's reader on whatever it passes,
// as the game loads a picture.
#include "resources/bmpcheck.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* why = nullptr;
    if (size > 1u << 24 || !checkBmp(data, int32_t(size), &why))
        return 0;
    SDL_Surface* s = SDL_LoadBMP_RW(SDL_RWFromConstMem(data, int(size)), 1);
    if (s)
        SDL_FreeSurface(s);
    return 0;
}
