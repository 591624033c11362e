// Output scalers: enlarge the 320 x 240 drawing surface into the display,
// 2- or 3-byte source pixels into 2-, 3- or 4-byte display pixels, row by row
// through each surface's pitch.
#pragma once

#include <SDL.h>

// Scales src by a whole factor into dst with its top-left corner at (x, y): at
// 2 with the method of ScalingMethod's numbering (anything but 2..5 doubles
// plainly), at 1, 3 and 4 by plain pixel copies. Where the formats differ
// each pixel is written as SDL would convert it. Does nothing when it does
// not fit or dst has a palette.
void scaleInto(SDL_Surface* src, SDL_Surface* dst, int method, int zoom, int x, int y);
// Builds the conversion from src's format to dst's. scaleInto builds it
// itself whenever the pair of formats changes; calling this when the mode is
// set keeps that work out of the first frame.
void prepareScaling(SDL_Surface* src, SDL_Surface* dst);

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
