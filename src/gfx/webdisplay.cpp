// The canvas as the display. The browser's SDL opens the canvas (its mouse
// events come from there), but its screen surface is the canvas's own 2D
// pixels, which the scalers cannot write: they draw into a surface of ours
// with the canvas's byte order, and each frame is put on the canvas at once.
#ifdef __EMSCRIPTEN__

#include "gfx/webdisplay.h"

#include <SDL.h>
#include <emscripten.h>

namespace {

// Bytes R, G, B, A in memory, as the canvas's image data holds them.
constexpr uint32_t CANVAS_R = 0x000000FF, CANVAS_G = 0x0000FF00, CANVAS_B = 0x00FF0000, CANVAS_A = 0xFF000000;

SDL_Surface* display = nullptr;

EM_JS(void, putOnCanvas, (const uint8_t* pixels, int w, int h), {
    var ctx = Module['grumokContext'];
    if (!ctx)
        ctx = Module['grumokContext'] = Module['canvas'].getContext('2d');
    var image = Module['grumokImage'];
    if (!image || image.width != w || image.height != h)
        image = Module['grumokImage'] = ctx.createImageData(w, h);
    image.data.set(HEAPU8.subarray(pixels, pixels + w * h * 4));
    ctx.putImageData(image, 0, 0);
    Module['grumokFrames'] = (Module['grumokFrames'] | 0) + 1;  // for whoever measures the page
});

EM_JS(int, innerWidth, (), { return window.innerWidth | 0; });
EM_JS(int, innerHeight, (), { return window.innerHeight | 0; });

EM_JS(void, toggleFullscreen, (), {
    var canvas = Module['canvas'];
    if (document.fullscreenElement)
        document.exitFullscreen();
    else if (canvas.requestFullscreen)
        canvas.requestFullscreen().catch(function() {});
});

}  // namespace

SDL_Surface* webOpenDisplay(int32_t w, int32_t h)
{
    // Sizes the canvas and listens to its mouse; the surface it returns is
    // the browser's and stays unused.
    if (!SDL_SetVideoMode(w, h, 32, 0))
        return nullptr;
    display = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, CANVAS_R, CANVAS_G, CANVAS_B, CANVAS_A);
    return display;
}

void webPresent(SDL_Surface* s)
{
    if (s && s->pitch == s->w * 4)
        putOnCanvas(static_cast<const uint8_t*>(s->pixels), s->w, s->h);
}

void webWindowSize(int32_t* w, int32_t* h)
{
    *w = innerWidth();
    *h = innerHeight();
}

void webToggleFullscreen()
{
    toggleFullscreen();
}

#endif  // __EMSCRIPTEN__
