// The display: opens one of the three configurations at the display's own
// depth, owns the drawing surface and the scaled display, the named colours,
// and presents each frame through the chosen scaler. Also the primitive fills
// and blits.
#include "gfx/video.h"

#include "gfx/imageset.h"
#include "gfx/scalers.h"
#include "resources/error.h"
#ifdef __EMSCRIPTEN__
#include "gfx/webdisplay.h"
#endif

#include <cstdlib>

SDL_Surface* screen = nullptr;
SDL_Surface* fscreen = nullptr;
SDL_Surface* black = nullptr;
uint8_t* aabuf = nullptr;
int32_t ScalingMethod = 0;
int32_t fs = 0;
int32_t bpp = 16;
int32_t displayDepth = -1;
int32_t full_width = 640;
int32_t full_height = 480;
int32_t windowZoom = 0;
int32_t presentZoom = 2;
int32_t presentX = 0;
int32_t presentY = 0;
uint32_t BLACK, RED, DRED, BLUE, LBLUE, DBLUE, PURPLE, GREY, LGREY, DGREY;

namespace {

bool quitRegistered = false;  // SDL_Quit is registered with atexit once
// The desktop's size, read before the first mode set changes what SDL reports.
int32_t desktopW = -1;
int32_t desktopH = -1;

// Room left around a window for its frame, title bar and the desktop's panels.
constexpr int32_t FRAME_ROOM_W = 16;
constexpr int32_t FRAME_ROOM_H = 80;

// The desktop's size and depth, read before the first mode set changes what
// SDL reports; a depth already set (by a test) stays.
void readDisplay()
{
#ifdef __EMSCRIPTEN__
    // The canvas takes 32-bit pixels; the zoom fits the browser's window.
    if (desktopW < 0)
        webWindowSize(&desktopW, &desktopH);
    if (displayDepth < 0)
        displayDepth = 32;
    return;
#endif
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (desktopW < 0) {
        desktopW = info ? info->current_w : 0;
        desktopH = info ? info->current_h : 0;
    }
    if (displayDepth < 0) {
        const SDL_PixelFormat* f = info ? info->vfmt : nullptr;
        displayDepth = f && !f->palette && f->BytesPerPixel >= 2 ? f->BitsPerPixel : 0;
    }
}

int32_t presentDepth()
{
    return displayDepth > 0 ? displayDepth : bpp;
}

// The display at its own depth, or at the drawing surface's where SDL refuses that.
SDL_Surface* setMode(int w, int h, Uint32 flags)
{
    SDL_Surface* s = SDL_SetVideoMode(w, h, presentDepth(), flags);
    if (!s && presentDepth() != bpp)
        s = SDL_SetVideoMode(w, h, bpp, flags);
    return s;
}

// The drawing surface at bpp: in the display's own format where that has the
// same depth, else in the usual 5-6-5 or 8-8-8 layout.
SDL_Surface* newDrawingSurface(const SDL_PixelFormat* f)
{
    if (f->BitsPerPixel == bpp)
        return SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, bpp, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (bpp == 24)
        return SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    return SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x07E0, 0x001F, 0);
}

// True when the display offers a 640 x 480 full screen mode (or any size at all).
bool hasFullScreenMode(int w, int h)
{
    SDL_Rect** modes = SDL_ListModes(nullptr, SDL_FULLSCREEN | SDL_HWSURFACE);
    if (modes == reinterpret_cast<SDL_Rect**>(-1))
        return true;
    if (!modes)
        return false;
    for (int i = 0; modes[i]; i++)
        if (modes[i]->w == w && modes[i]->h == h)
            return true;
    return false;
}

void clearBorders()
{
    if (presentX == 0 && presentY == 0)
        return;
    // Both buffers of a double-buffered display get the black border.
    for (int i = 0; i < 2; i++) {
        SDL_FillRect(fscreen, nullptr, 0);
        SDL_Flip(fscreen);
    }
}

SDL_Surface* openFullScreen()
{
    presentZoom = 2;
    presentX = presentY = 0;
    if (hasFullScreenMode(full_width, full_height) || desktopW <= 0)
        return setMode(full_width, full_height, SDL_HWSURFACE | SDL_DOUBLEBUF | SDL_FULLSCREEN);
    centreOnDisplay(desktopW, desktopH, &presentZoom, &presentX, &presentY);
    return setMode(desktopW, desktopH, SDL_HWSURFACE | SDL_DOUBLEBUF | SDL_FULLSCREEN);
}

// Opens the display for fs, windowZoom and ScalingMethod. Returns the drawing
// surface; null when the display cannot be opened.
SDL_Surface* openDisplay()
{
    freeSurface(fscreen);
    freeSurface(screen);
    fscreen = nullptr;
    screen = nullptr;
    presentX = presentY = 0;
#ifdef __EMSCRIPTEN__
    // The browser shows the canvas on the full screen itself.
    presentZoom = windowZoom > 0 ? windowZoom : autoWindowZoom(desktopW, desktopH);
    fscreen = webOpenDisplay(320 * presentZoom, 240 * presentZoom);
    if (!fscreen)
        return nullptr;
    SDL_Surface* canvasDrawing = newDrawingSurface(fscreen->format);
    prepareScaling(canvasDrawing, fscreen);
    return canvasDrawing;
#endif
    if (fs) {
        fscreen = openFullScreen();
    } else {
        presentZoom = windowZoom > 0 ? windowZoom : autoWindowZoom(desktopW, desktopH);
        // Unscaled at the drawing surface's own depth, the window is drawn into directly.
        if (presentZoom == 1 && presentDepth() == bpp)
            return SDL_SetVideoMode(320, 240, bpp, 0);
        fscreen = setMode(320 * presentZoom, 240 * presentZoom, presentZoom == 1 ? 0 : SDL_HWSURFACE | SDL_DOUBLEBUF);
    }
    if (!fscreen)
        return nullptr;
    clearBorders();
    SDL_Surface* drawing = newDrawingSurface(fscreen->format);
    prepareScaling(drawing, fscreen);
    return drawing;
}

}  // namespace

int32_t autoWindowZoom(int32_t w, int32_t h)
{
    if (w <= 0 || h <= 0)
        return 2;  // a desktop of unknown size is taken to have room for 640 x 480
    int32_t zoom = MAX_ZOOM;
    while (zoom > 1 && (320 * zoom + FRAME_ROOM_W > w || 240 * zoom + FRAME_ROOM_H > h))
        zoom--;
    return zoom;
}

void centreOnDisplay(int32_t w, int32_t h, int32_t* zoom, int32_t* x, int32_t* y)
{
    int32_t z = w / 320 < h / 240 ? w / 320 : h / 240;
    z = z < 1 ? 1 : (z > MAX_ZOOM ? MAX_ZOOM : z);
    *zoom = z;
    *x = w > 320 * z ? (w - 320 * z) / 2 : 0;
    *y = h > 240 * z ? (h - 240 * z) / 2 : 0;
}

SDL_Surface* gfxSetVideoMode()
{
    static char centre[] = "SDL_VIDEO_WINDOW_POS=center";
    putenv(centre);

    full_width = 640;
    full_height = 480;
    if (!quitRegistered) {
        std::atexit(SDL_Quit);
        quitRegistered = true;
    }
    readDisplay();
    // Freeing the display surface itself is a no-op in SDL, so this is safe
    // whether screen is the window or the off-screen drawing surface.
    SDL_Surface* drawing = openDisplay();
    if (!drawing && fscreen == nullptr && (fs || presentZoom > 1))
        error("Unable to set video mode", SDL_GetError());
    return drawing;
}

void gfxToggleFullscreen()
{
    if (!screen)
        return;
#ifdef __EMSCRIPTEN__
    webToggleFullscreen();
    return;
#endif
    // The picture drawn so far survives the switch, so a still screen stays whole.
    SDL_Surface* kept = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, screen->format->BitsPerPixel,
                                             screen->format->Rmask, screen->format->Gmask, screen->format->Bmask,
                                             screen->format->Amask);
    if (kept)
        SDL_BlitSurface(screen, nullptr, kept, nullptr);
    fs = !fs;
    SDL_Surface* drawing = openDisplay();
    if (!drawing) {
        fs = !fs;
        drawing = openDisplay();
    }
    if (!drawing)
        error("Unable to set video mode", SDL_GetError());
    screen = drawing;
    if (kept) {
        SDL_BlitSurface(kept, nullptr, screen, nullptr);
        SDL_FreeSurface(kept);
    }
    flipScreen();
}

void gfxInitColors()
{
    const SDL_PixelFormat* f = screen->format;
    BLACK = SDL_MapRGB(f, 0, 0, 0);
    RED = SDL_MapRGB(f, 255, 0, 0);
    DRED = SDL_MapRGB(f, 128, 0, 0);
    BLUE = SDL_MapRGB(f, 0, 0, 255);
    LBLUE = SDL_MapRGB(f, 55, 114, 255);
    DBLUE = SDL_MapRGB(f, 0, 0, 128);
    PURPLE = SDL_MapRGB(f, 255, 0, 255);
    GREY = SDL_MapRGB(f, 128, 128, 128);
    LGREY = SDL_MapRGB(f, 192, 192, 192);
    DGREY = SDL_MapRGB(f, 96, 96, 96);
}

void gfxPrepareBlackScreen()
{
    const SDL_PixelFormat* f = screen->format;
    black = SDL_CreateRGBSurface(SDL_HWSURFACE, 320, 240, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (!black)
        return;
    SDL_FillRect(black, nullptr, BLACK);
    SDL_SetAlpha(black, SDL_SRCALPHA, 128);
}

void gfxShutdown()
{
    std::free(aabuf);
    aabuf = nullptr;
}

void flipScreen()
{
    if (!fscreen) {
        SDL_Flip(screen);
        return;
    }
    scaleInto(screen, fscreen, ScalingMethod, presentZoom, presentX, presentY);
#ifdef __EMSCRIPTEN__
    webPresent(fscreen);
#else
    SDL_Flip(fscreen);
#endif
}

void fillRect(SDL_Surface* dst, int x, int y, int w, int h, uint32_t colour)
{
    SDL_Rect r;
    r.x = Sint16(x);
    r.y = Sint16(y);
    r.w = Uint16(w);
    r.h = Uint16(h);
    SDL_FillRect(dst, &r, colour);
}

void blitImage(SDL_Surface* src, int x, int y, SDL_Surface* dst)
{
    SDL_Rect r;
    r.x = Sint16(x);
    r.y = Sint16(y);
    r.w = 0;
    r.h = 0;
    SDL_BlitSurface(src, nullptr, dst, &r);
}

void blitPart(SDL_Surface* src, int sx, int sy, int w, int h, SDL_Surface* dst, int dx, int dy)
{
    SDL_Rect from = {Sint16(sx), Sint16(sy), Uint16(w), Uint16(h)};
    SDL_Rect to = {Sint16(dx), Sint16(dy), Uint16(w), Uint16(h)};
    SDL_BlitSurface(src, &from, dst, &to);
}

void drawLoop(SDL_Surface* image, int32_t offset)
{
    if (!image || image->w <= 0 || image->h <= 0)
        return;
    const int32_t w = image->w;
    const int32_t h = image->h;
    const int32_t o = ((offset % w) + w) % w;
    // Copies that start left of the screen are clipped by the blit.
    for (int32_t y = 0; screen && y < screen->h; y += h)
        for (int32_t x = -o; x < screen->w; x += w)
            blitImage(image, x, y, screen);
}

void drawSprite(int sx, int y, int tile)
{
    // Tiles wholly outside the screen never reach the blitter; the vertical
    // test folds y < -15 and y > 240 into one unsigned comparison.
    if (sx + 16 < 0 || 320 < sx || unsigned(y + 15) > 255u)
        return;
    blitImage(blocks[tile], sx, y, screen);
}

void freeSurface(SDL_Surface* s)
{
    if (s)
        SDL_FreeSurface(s);
}
