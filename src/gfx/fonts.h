// The two bitmap fonts (8 x 8 and 16 x 16) and every text and number operation.
// Glyph i shows character code 32 + i; a font ends with a null entry.
#pragma once

#include <SDL.h>

extern SDL_Surface** font;     // small 8 x 8 glyphs
extern SDL_Surface** fontbig;  // big 16 x 16 glyphs

// Cuts a sheet row-major into w x h glyph surfaces keyed on magenta; the
// array ends with a null entry and belongs to the caller.
SDL_Surface** cutSpriteFont(SDL_Surface* sheet, int w, int h);
void loadSpriteFont();
void destroyFonts();

void drawTextAt(SDL_Surface* dst, const char* text, int x, int y, SDL_Surface** f);
void drawTextNAt(SDL_Surface* dst, const char* text, int n, int x, int y, SDL_Surface** f);
// Centres the text on x 160 and returns the x where it starts.
int drawTextCenterAt(SDL_Surface* dst, const char* text, int y, SDL_Surface** f);
void drawNumberAt(SDL_Surface* dst, int value, int x, int y, int digits, int pad, SDL_Surface** f);
