// The display: a 320 x 240 drawing surface, presented as it is, doubled to
// 640 x 480 by the chosen scaler, or enlarged plainly 3 or 4 times, in the
// display's own pixel format; the ten named colours; the primitive blits.
#pragma once

#include <cstdint>

// Only pointers to SDL types cross this header, so SDL stays out of its users.
struct SDL_Surface;

extern SDL_Surface* screen;   // the 320 x 240 drawing surface every screen draws into
extern SDL_Surface* fscreen;  // the display when output is scaled, bordered or of another format, else null
extern SDL_Surface* black;    // 320 x 240 black overlay with alpha 128, for darken()
extern uint8_t* aabuf;        // work buffer of the anti-aliasing scaler, null until used

extern int32_t ScalingMethod;  // 0 none, 1 double, 2 Scale2x, 3 scan lines, 4 bilinear, 5 anti-aliased
extern int32_t fs;             // 1 = full screen
extern int32_t bpp;            // bits per pixel of the drawing surface: 16 or 24
// The display's own bits per pixel (15, 16, 24 or 32), read before the first
// mode set: the display opens at it and the scalers write its pixels, so SDL
// converts no frame. 0 where SDL offers no such depth (the dummy driver): the
// display opens at bpp. -1 until read.
extern int32_t displayDepth;
extern int32_t full_width;     // size of the scaled display, 640
extern int32_t full_height;    // 480

// Whole-number zoom of the presentation. The window opens at windowZoom, or,
// when that is 0, at the largest zoom that fits the desktop with room for the
// window's frame. Full screen uses the 640 x 480 mode at 2x where the display
// has it, else the desktop's own size with the picture centred at the largest
// zoom that fits.
constexpr int32_t MAX_ZOOM = 4;
extern int32_t windowZoom;   // 0 automatic, 1..MAX_ZOOM as asked by a switch
extern int32_t presentZoom;  // zoom in use since the last mode set, 1..MAX_ZOOM
extern int32_t presentX;     // left border of the picture on the display, in display pixels
extern int32_t presentY;     // top border

// Pixel values of the named colours in screen's format.
extern uint32_t BLACK, RED, DRED, BLUE, LBLUE, DBLUE, PURPLE, GREY, LGREY, DGREY;

// Opens the display in the configuration of fs and ScalingMethod; returns the
// drawing surface or null.
SDL_Surface* gfxSetVideoMode();
// Switches between window and full screen, keeping the picture drawn so far;
// stays as it was when the other configuration cannot be opened.
void gfxToggleFullscreen();
// The window zoom for a desktop of the given size (0 x 0 when it is not known).
int32_t autoWindowZoom(int32_t desktopW, int32_t desktopH);
// The zoom and borders of the picture on a full screen of the given size.
void centreOnDisplay(int32_t displayW, int32_t displayH, int32_t* zoom, int32_t* x, int32_t* y);
void gfxInitColors();
void gfxPrepareBlackScreen();
void gfxShutdown();
void flipScreen();

void fillRect(SDL_Surface* dst, int x, int y, int w, int h, uint32_t colour);
void blitImage(SDL_Surface* src, int x, int y, SDL_Surface* dst);
// The w x h part of src at (sx, sy), drawn at (dx, dy) on dst.
void blitPart(SDL_Surface* src, int sx, int sy, int w, int h, SDL_Surface* dst, int dx, int dy);
// Draws blocks[tile] at world position (x, y), culled against the scroll position step.
// Fills the screen with copies of the image, shifted left by offset pixels.
void drawLoop(SDL_Surface* image, int32_t offset);
// Tile `tile` of the sheet at screen position (sx, y), skipped when wholly off the screen.
void drawSprite(int sx, int y, int tile);
void freeSurface(SDL_Surface* surface);
