// The platform side of the controls: the joystick and SDL's events.
#pragma once

#include "input/controls.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include "input/webinput.h"
#endif

// The default bindings are SDL's own key symbols and hat directions.
static_assert(DEFAULT_UP_KEY == SDLK_UP && DEFAULT_DOWN_KEY == SDLK_DOWN && DEFAULT_LEFT_KEY == SDLK_LEFT
              && DEFAULT_RIGHT_KEY == SDLK_RIGHT && DEFAULT_JUMP_KEY == SDLK_LCTRL && DEFAULT_START_KEY == SDLK_RETURN
              && SECOND_JUMP_KEY == SDLK_SPACE);
static_assert(DEFAULT_UP_BUTTON == SDL_HAT_UP && DEFAULT_DOWN_BUTTON == SDL_HAT_DOWN
              && DEFAULT_LEFT_BUTTON == SDL_HAT_LEFT && DEFAULT_RIGHT_BUTTON == SDL_HAT_RIGHT);

extern SDL_Joystick* joystick;  // joystick 0 when one was opened, else null

// Handles one event as checkInput does; lets a test or a replay feed events.
void handleEvent(const SDL_Event* event);
