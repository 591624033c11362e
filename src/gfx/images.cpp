// Pictures: finds a named BMP (loose file or graphics archive, the
// alternative set first when one is chosen), decodes it, gives it its
// transparent colour and converts it to the drawing surface's format.
#include "gfx/images.h"

#include "gfx/video.h"
#include "resources/archive.h"
#include "resources/bmpcheck.h"
#include "resources/error.h"
#include "resources/places.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int32_t gfxSet = 0;

namespace {

uint8_t* loadLoose(const char* base, int32_t* size)
{
    char path[300];
    if (std::snprintf(path, sizeof path, "%s.bmp", base) >= int(sizeof path))
        return nullptr;
    return loadLooseFile(path, size);
}

// Keeps the bytes SDL could not decode, for whoever has to find out why:
// in the working folder when portable, in the player's data folder when
// installed, where the game may write.
void dumpUndecodable(const uint8_t* data, int32_t length)
{
    char path[PLACE_PATH_SIZE];
    if (!userFilePath("fuu.xxx", path, PLACE_PATH_SIZE))
        return;
    FILE* out = std::fopen(path, "wb");
    if (!out)
        return;
    if (data && length > 0)
        std::fwrite(data, 1, size_t(length), out);
    std::fclose(out);
}

}  // namespace

SDL_Surface* loadGFX(const char* name, int keyed, int red, int green, int blue)
{
    int32_t size = 0;
    uint8_t* data = nullptr;
    if (gfxSet > 0) {
        // The alternative set replaces single pictures; whatever it lacks
        // comes from the archive before any loose plain file.
        char alt[300];
        std::snprintf(alt, sizeof alt, "%s_%d", name, int(gfxSet));
        data = loadLoose(alt, &size);
        if (!data)
            data = loadKZAFile(KZA_GFX, alt, "bmp", &size);
        if (!data)
            data = loadKZAFile(KZA_GFX, name, "bmp", &size);
        if (!data)
            data = loadLoose(name, &size);
    } else {
        data = loadLoose(name, &size);
        if (!data)
            data = loadKZAFile(KZA_GFX, name, "bmp", &size);
    }
    if (!data)
        error("Error loading gfx file", name);
    SDL_Surface* image = loadGFXFromMemory(data, size, keyed, red, green, blue);
    std::free(data);
    return image;
}

SDL_Surface* loadGFXFromMemory(const uint8_t* data, int32_t length, int keyed, int red, int green, int blue)
{
    // SDL's reader trusts the header it reads, so it sees only one we have
    // checked against the data.
    SDL_Surface* decoded = nullptr;
    const char* why = nullptr;
    if (!checkBmp(data, length, &why))
        SDL_SetError("%s", why);
    else if (SDL_RWops* rw = SDL_RWFromConstMem(data, length))
        decoded = SDL_LoadBMP_RW(rw, 1);
    if (!decoded) {
        dumpUndecodable(data, length);
        error("Unable to load bitmap", SDL_GetError());
    }

    SDL_Surface* image;
    if (keyed) {
        // The conversion carries the key over, mapped to the new format.
        setColorKey(decoded, red, green, blue);
        image = SDL_ConvertSurface(decoded, screen->format, SDL_SRCCOLORKEY | SDL_HWSURFACE);
    } else {
        SDL_SetColorKey(decoded, 0, 0);
        image = SDL_ConvertSurface(decoded, screen->format, SDL_HWSURFACE);
    }
    SDL_FreeSurface(decoded);
    return image;
}

void setColorKey(SDL_Surface* surface, int red, int green, int blue)
{
    const SDL_PixelFormat* f = surface->format;
    if (f->palette && f->palette->ncolors > 0) {
        // The first entry of exactly that colour, else entry 0.
        int index = 0;
        for (int i = 0; i < f->palette->ncolors; i++) {
            const SDL_Color& c = f->palette->colors[i];
            if (c.r == red && c.g == green && c.b == blue) {
                index = i;
                break;
            }
        }
        SDL_SetColorKey(surface, SDL_SRCCOLORKEY, Uint32(index));
        return;
    }

    const Uint32 key = SDL_MapRGB(surface->format, Uint8(red), Uint8(green), Uint8(blue));
    if (f->BytesPerPixel != 2) {
        SDL_SetColorKey(surface, SDL_SRCCOLORKEY, key);
        return;
    }

    // A 16-bit surface keeps a key only if the colour really occurs in it, so
    // that every other tile and glyph blits as a plain opaque copy.
    bool found = false;
    SDL_LockSurface(surface);
    const uint8_t* pixels = static_cast<const uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h && !found; y++) {
        const uint16_t* row = reinterpret_cast<const uint16_t*>(pixels + y * surface->pitch);
        for (int x = 0; x < surface->w; x++) {
            if (row[x] == key) {
                found = true;
                break;
            }
        }
    }
    SDL_UnlockSurface(surface);
    if (found)
        SDL_SetColorKey(surface, SDL_SRCCOLORKEY, key);
    else
        SDL_SetColorKey(surface, 0, 0);
}

void darken()
{
    blitImage(black, 0, 0, screen);
}
