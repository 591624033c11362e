// The logo splash: the wobbling studio picture and the logo sliding in from the right.
#pragma once

#include <SDL.h>

void ziboInit();
void ziboShutdown();
int ziboUpdate();
void ziboRender(SDL_Surface* surface);
