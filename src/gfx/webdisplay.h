// The browser's canvas as the display of the web build: a 32-bit surface in
// the canvas's own byte order that the scalers write, copied to the canvas
// whole at each presentation.
#pragma once

#include <cstdint>

struct SDL_Surface;

// Sizes the canvas to w x h and returns the surface presented on it, or null.
SDL_Surface* webOpenDisplay(int32_t w, int32_t h);
void webPresent(SDL_Surface* display);
// The inside of the browser's window, for the zoom that fits it.
void webWindowSize(int32_t* w, int32_t* h);
// Shows the canvas on the whole screen, or leaves the full screen.
void webToggleFullscreen();
