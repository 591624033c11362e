// The two bitmap fonts and every text operation: sheets cut row-major into
// one small keyed surface per glyph, text drawn glyph by glyph with no
// clipping of its own, numbers right-aligned in a field.
#include "gfx/fonts.h"

#include "gfx/images.h"
#include "gfx/video.h"

#include <cstdio>
#include <cstring>

SDL_Surface** font = nullptr;
SDL_Surface** fontbig = nullptr;

namespace {

SDL_Surface** loadFont(const char* name, int w, int h)
{
    SDL_Surface* sheet = loadGFX(name, 0, 0, 0, 0);
    SDL_Surface** glyphs = cutSpriteFont(sheet, w, h);
    freeSurface(sheet);
    return glyphs;
}

void releaseFont(SDL_Surface** f)
{
    if (!f)
        return;
    for (int i = 0; f[i]; i++)
        SDL_FreeSurface(f[i]);
    delete[] f;
}

int glyphCount(SDL_Surface** f)
{
    int n = 0;
    while (f[n])
        n++;
    return n;
}

// Draws at most n characters (all of them when n is negative). A glyph that
// would lie wholly left of x 0 is skipped; the pen advances regardless.
void drawGlyphs(SDL_Surface* dst, const char* text, int n, int x, int y, SDL_Surface** f)
{
    if (!text || !f || !f[0])
        return;
    const int w = f[0]->w;
    const int count = glyphCount(f);
    for (int i = 0; text[i] && (n < 0 || i < n); i++, x += w) {
        const int glyph = int(static_cast<unsigned char>(text[i])) - 32;
        if (x > -w && glyph >= 0 && glyph < count)
            blitImage(f[glyph], x, y, dst);
    }
}

}  // namespace

SDL_Surface** cutSpriteFont(SDL_Surface* sheet, int w, int h)
{
    const int columns = sheet ? sheet->w / w : 0;
    const int rows = sheet ? sheet->h / h : 0;
    SDL_Surface** glyphs = new SDL_Surface*[size_t(columns * rows + 1)]();
    const SDL_PixelFormat* f = screen->format;
    int n = 0;
    for (int r = 0; r < rows; r++) {
        for (int c = 0; c < columns; c++) {
            SDL_Surface* g = SDL_CreateRGBSurface(SDL_SRCCOLORKEY | SDL_HWSURFACE, w, h, f->BitsPerPixel, f->Rmask,
                                                  f->Gmask, f->Bmask, f->Amask);
            if (!g)
                continue;
            SDL_Rect area;
            area.x = Sint16(c * w);
            area.y = Sint16(r * h);
            area.w = Uint16(w);
            area.h = Uint16(h);
            SDL_Rect at = {0, 0, 0, 0};
            SDL_BlitSurface(sheet, &area, g, &at);
            setColorKey(g, 255, 0, 255);
            glyphs[n++] = g;
        }
    }
    return glyphs;
}

void loadSpriteFont()
{
    font = loadFont("font", 8, 8);
    fontbig = loadFont("fontbig", 16, 16);
}

void destroyFonts()
{
    releaseFont(font);
    releaseFont(fontbig);
    font = nullptr;
    fontbig = nullptr;
}

void drawTextAt(SDL_Surface* dst, const char* text, int x, int y, SDL_Surface** f)
{
    drawGlyphs(dst, text, -1, x, y, f);
}

void drawTextNAt(SDL_Surface* dst, const char* text, int n, int x, int y, SDL_Surface** f)
{
    if (n > 0)
        drawGlyphs(dst, text, n, x, y, f);
}

int drawTextCenterAt(SDL_Surface* dst, const char* text, int y, SDL_Surface** f)
{
    if (!text || !f || !f[0])
        return 160;
    const int x0 = 160 - int(std::strlen(text)) * (f[0]->w / 2);
    drawGlyphs(dst, text, -1, x0, y, f);
    return x0;
}

void drawNumberAt(SDL_Surface* dst, int value, int x, int y, int digits, int pad, SDL_Surface** f)
{
    static char number[16];
    if (!f || !f[0])
        return;
    std::snprintf(number, sizeof number, "%d", value);
    const int len = int(std::strlen(number));
    const int w = f[0]->w;
    if (pad && len < digits) {
        // The zeros come from an 8-character string: a wider field gets only
        // eight of them but keeps the number at its right edge.
        drawTextNAt(dst, "00000000", digits - len, x, y, f);
        drawTextAt(dst, number, x + (digits - len) * w, y, f);
    } else if (digits > 0) {
        drawTextAt(dst, number, x + (digits - len) * w, y, f);
    } else {
        drawTextAt(dst, number, x, y, f);
    }
}
