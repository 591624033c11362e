// Output scalers: double the 320 x 240 drawing surface into the 640 x 480
// display, for 2- and 3-byte pixels, row by row through each surface's pitch.
#pragma once

#include <SDL.h>

// Scales src by a whole factor into dst with its top-left corner at (x, y): at
// 2 with the method of ScalingMethod's numbering (anything but 2..5 doubles
// plainly), at 1, 3 and 4 by plain pixel copies. Does nothing when it does not fit.
void scaleInto(SDL_Surface* src, SDL_Surface* dst, int method, int zoom, int x, int y);

void zoom2();
void zoom2_320(SDL_Surface* src, SDL_Surface* dst);
void Scale2X();
void Scale2X_320(SDL_Surface* src, SDL_Surface* dst);
void Scanline2x();
void Scanline2x_320(SDL_Surface* src, SDL_Surface* dst);
void Bilinear2();
void Bilinear2_320(SDL_Surface* src, SDL_Surface* dst);
void antiAlias2();
void antiAlias2_320(SDL_Surface* src, SDL_Surface* dst);
