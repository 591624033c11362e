// Output scalers (placeholder until the scalers land).
#include "gfx/scalers.h"

void zoom2() {}
void zoom2_320(SDL_Surface*, SDL_Surface*) {}
void Scale2X() {}
void Scale2X_320(SDL_Surface*, SDL_Surface*) {}
void Scanline2x() {}
void Scanline2x_320(SDL_Surface*, SDL_Surface*) {}
void Bilinear2() {}
void Bilinear2_320(SDL_Surface*, SDL_Surface*) {}
void antiAlias2() {}
void antiAlias2_320(SDL_Surface*, SDL_Surface*) {}
