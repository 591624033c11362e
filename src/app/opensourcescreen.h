// The credits page naming the open-source libraries the game is built on.
#pragma once

#include <SDL.h>

void opensourceInit();
void opensourceShutdown();
int opensourceUpdate();
void opensourceRender(SDL_Surface* surface);
