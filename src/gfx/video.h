// The display: a 320 x 240 drawing surface, presented as it is or doubled to
// 640 x 480 by the chosen scaler; the ten named colours; the primitive blits.
#pragma once

#include <SDL.h>

#include <cstdint>

extern SDL_Surface* screen;   // the 320 x 240 drawing surface every screen draws into
extern SDL_Surface* fscreen;  // the 640 x 480 display when output is scaled, else null
extern SDL_Surface* black;    // 320 x 240 black overlay with alpha 128, for darken()
extern uint8_t* aabuf;        // work buffer of the anti-aliasing scaler, null until used

extern int32_t ScalingMethod;  // 0 none, 1 double, 2 Scale2x, 3 scan lines, 4 bilinear, 5 anti-aliased
extern int32_t fs;             // 1 = full screen
extern int32_t bpp;            // bits per pixel asked of the display: 16 or 24
extern int32_t full_width;     // size of the scaled display, 640
extern int32_t full_height;    // 480

// Pixel values of the named colours in screen's format.
extern uint32_t BLACK, RED, DRED, BLUE, LBLUE, DBLUE, PURPLE, GREY, LGREY, DGREY;

// Opens the display in the configuration of fs and ScalingMethod; returns the
// drawing surface or null.
SDL_Surface* gfxSetVideoMode();
void gfxInitColors();
void gfxPrepareBlackScreen();
void gfxShutdown();
void flipScreen();

void fillRect(SDL_Surface* dst, int x, int y, int w, int h, uint32_t colour);
void blitImage(SDL_Surface* src, int x, int y, SDL_Surface* dst);
void blitSurface(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect);
// Draws blocks[tile] at world position (x, y), culled against the scroll position step.
void drawSprite(int x, int y, int tile);
void freeSurface(SDL_Surface* surface);
