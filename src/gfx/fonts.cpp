// Fonts and text (placeholder until the font code lands).
#include "gfx/fonts.h"

SDL_Surface** font = nullptr;
SDL_Surface** fontbig = nullptr;

void loadSpriteFont() {}
void destroyFonts() {}
void drawTextAt(SDL_Surface*, const char*, int, int, SDL_Surface**) {}
void drawTextNAt(SDL_Surface*, const char*, int, int, int, SDL_Surface**) {}
int drawTextCenterAt(SDL_Surface*, const char*, int, SDL_Surface**)
{
    return 0;
}
void drawNumberAt(SDL_Surface*, int, int, int, int, int, SDL_Surface**) {}
