// Keys and pads in the browser build. The browser's SDL numbers keys its own
// way and gives a pad the browser's standard button layout; the game, its
// bindings and grumok.cfg use SDL 1.2's key numbers and the desktop's pad
// numbering, so events are translated as they are read.
#pragma once

#include <SDL.h>

// SDL 1.2's numbers for the keys the game names, in place of the browser
// SDL's own, for every file that includes this after SDL.h.
#define SDLK_UP 273
#define SDLK_DOWN 274
#define SDLK_RIGHT 275
#define SDLK_LEFT 276
#define SDLK_F1 282
#define SDLK_F15 296
#undef SDLK_KP0
#define SDLK_KP0 256
#undef SDLK_KP9
#define SDLK_KP9 265
#define SDLK_KP_ENTER 271
#undef SDLK_NUMLOCK
#define SDLK_NUMLOCK 300
#define SDLK_CAPSLOCK 301
#undef SDLK_SCROLLOCK
#define SDLK_SCROLLOCK 302
#define SDLK_RSHIFT 303
#define SDLK_LSHIFT 304
#define SDLK_RCTRL 305
#define SDLK_LCTRL 306
#define SDLK_RALT 307
#define SDLK_LALT 308
#define SDLK_LAST 323

// Puts a key event's symbol into SDL 1.2's numbering, and a pad's buttons
// into the desktop's numbering, its cross of buttons becoming the hat.
void webTranslateEvent(SDL_Event* event);
// Keys held now, the lock keys left out.
int webHeldKeys();
