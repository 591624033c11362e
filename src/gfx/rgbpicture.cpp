// BMP to RGB: our header check, then SDL's own loader, converted once to
// 32-bit pixels so every depth a modder saves reads the same way.
#include "gfx/rgbpicture.h"

#include "resources/archive.h"
#include "resources/bmpcheck.h"

#include <SDL.h>

#include <cstdlib>

// Reads the file's bytes, lets SDL decode them only after checkBmp accepts them, converts the
// result to 32-bit 0x00RRGGBB pixels so every source depth reads alike, then copies red, green and
// blue into out row by row. Returns false when the file is missing, fails the check, or either SDL
// step fails; out is written only on success.
bool loadRgbPicture(const char* path, RgbPicture* out)
{
    int32_t size = 0;
    uint8_t* bytes = loadBINFile(path, &size);
    const char* why = nullptr;
    SDL_Surface* raw = nullptr;
    if (bytes && checkBmp(bytes, size, &why))
        raw = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes, size), 1);
    // The decoded surface holds its own pixels, so the file's bytes can go here.
    std::free(bytes);
    if (!raw)
        return false;
    SDL_PixelFormat fmt = {};
    fmt.BitsPerPixel = 32;
    fmt.BytesPerPixel = 4;
    fmt.Rmask = 0x00ff0000;
    fmt.Gmask = 0x0000ff00;
    fmt.Bmask = 0x000000ff;
    fmt.Rshift = 16;
    fmt.Gshift = 8;
    fmt.Bshift = 0;
    SDL_Surface* s = SDL_ConvertSurface(raw, &fmt, SDL_SWSURFACE);
    SDL_FreeSurface(raw);
    if (!s)
        return false;
    out->w = s->w;
    out->h = s->h;
    out->px.resize(size_t(s->w) * size_t(s->h));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; y++) {
        // Each row starts at its own pitch, which may exceed four bytes times the width.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; x++)
            out->px[size_t(y * s->w + x)] = RgbPixel{uint8_t(row[x] >> 16), uint8_t(row[x] >> 8), uint8_t(row[x])};
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}
