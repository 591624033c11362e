// Pictures: BMP files from a loose file or the graphics archive, given the
// magenta transparent colour and converted to the drawing surface's format.
#pragma once

#include <cstdint>

// Only pointers to SDL types cross this header, so SDL stays out of its users.
struct SDL_Surface;

extern int32_t gfxSet;  // alternative picture set: 0 none, 1 after CLASSIC is entered

// Loads the picture `name` (no extension); fatal when it is found nowhere.
SDL_Surface* loadGFX(const char* name, int keyed, int red, int green, int blue);
SDL_Surface* loadGFXFromMemory(const uint8_t* data, int32_t length, int keyed, int red, int green, int blue);
void setColorKey(SDL_Surface* surface, int red, int green, int blue);
// Halves the brightness of everything drawn on screen so far.
void darken();
