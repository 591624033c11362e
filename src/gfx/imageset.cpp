// The image set: every picture of the game, loaded together at start-up and
// released together at exit; the 280 tiles and the four water frames are cut
// from the blocks sheet, the chequer is built into the program.
#include "gfx/imageset.h"

#include "gfx/fonts.h"
#include "gfx/images.h"
#include "gfx/video.h"

#include <cstdlib>

SDL_Surface *title, *storyA, *storyB, *storyC, *pooAccident, *time2go, *boss_surface, *checkered;
SDL_Surface *bckground1, *bckground2, *bckground3, *bckground4, *continueyes, *continueno;
std::array<SDL_Surface*, NUM_BLOCKS> blocks{};
std::array<SDL_Surface*, NUM_WBLOCKS> wblocks{};
SDL_Surface* backgrnd = nullptr;
int32_t backgroundShown = 0;

// 8 x 8, 24 bits, bottom-up: magenta where x + y is odd, black where even.
const unsigned char CHECKERED_BMP[246] = {
    // file header: "BM", size 246, pixel data at 54
    0x42, 0x4D, 0xF6, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00,
    // information header: 40 bytes, 8 x 8, 1 plane, 24 bits, uncompressed,
    // 192 bytes of pixels, 2800 pixels per metre both ways, no palette
    0x28, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x01, 0x00, 0x18, 0x00,
    0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0xF0, 0x0A, 0x00, 0x00, 0xF0, 0x0A, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // rows y = 7 down to 0, blue green red
    0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00,
    0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF,
    0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF,
    0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00,
    0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF,
    0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF,
    0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00,
    0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF,
    0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF,
    0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00,
    0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF,
    0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF,
};

namespace {

constexpr int TILE = 16;
constexpr int SHEET_COLUMNS = 20;  // tiles per row of the blocks sheet
constexpr int WATER_Y = 128;       // the water strip, tiles 160 and 161

// A black 16 x 16 piece in screen's format, ready to take a tile.
SDL_Surface* newPiece()
{
    const SDL_PixelFormat* f = screen->format;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SRCCOLORKEY | SDL_HWSURFACE, TILE, TILE, f->BitsPerPixel, f->Rmask,
                                          f->Gmask, f->Bmask, f->Amask);
    if (s)
        SDL_FillRect(s, nullptr, BLACK);
    return s;
}

void copyArea(SDL_Surface* sheet, int x, int y, int w, SDL_Surface* piece, int at)
{
    SDL_Rect area;
    area.x = Sint16(x);
    area.y = Sint16(y);
    area.w = Uint16(w);
    area.h = TILE;
    SDL_Rect to = {Sint16(at), 0, 0, 0};
    SDL_BlitSurface(sheet, &area, piece, &to);
}

void release(SDL_Surface** s)
{
    freeSurface(*s);
    *s = nullptr;
}

}  // namespace

void cutBlocks(SDL_Surface* sheet)
{
    for (int k = 0; k < NUM_BLOCKS; k++) {
        release(&blocks[k]);
        SDL_Surface* piece = newPiece();
        if (!piece)
            continue;
        copyArea(sheet, (k % SHEET_COLUMNS) * TILE, (k / SHEET_COLUMNS) * TILE, TILE, piece, 0);
        setColorKey(piece, 255, 0, 255);
        blocks[k] = piece;
    }
    for (int v = 0; v < NUM_WBLOCKS / 2; v++)
        buildWaterFrame(sheet, v, std::rand() % 15);
}

void buildWaterFrame(SDL_Surface* sheet, int v, int r)
{
    SDL_Surface** left = &wblocks[2 * v];
    SDL_Surface** right = &wblocks[2 * v + 1];
    release(left);
    release(right);
    *left = newPiece();
    *right = newPiece();
    if (*left) {
        copyArea(sheet, r, WATER_Y, TILE, *left, 0);
        setColorKey(*left, 255, 0, 255);
    }
    if (*right) {
        // The strip is 32 pixels wide and wraps: the right piece ends with
        // the r columns that left its start.
        copyArea(sheet, r + TILE, WATER_Y, TILE - r, *right, 0);
        if (r > 0)
            copyArea(sheet, 0, WATER_Y, r, *right, TILE - r);
        setColorKey(*right, 255, 0, 255);
    }
}

int initBlocks()
{
    SDL_Surface* sheet = loadGFX("blocks", 0, 0, 0, 0);
    cutBlocks(sheet);
    freeSurface(sheet);
    return 1;
}

void loadSurfaces()
{
    loadSpriteFont();
    title = loadGFX("title", 1, 255, 0, 255);
    storyA = loadGFX("storya", 1, 255, 0, 255);
    storyB = loadGFX("storyb", 1, 255, 0, 255);
    storyC = loadGFX("storyc", 1, 255, 0, 255);
    pooAccident = loadGFX("poop", 1, 255, 0, 255);
    time2go = loadGFX("time2go", 1, 255, 0, 255);
    // The boss keeps its picture across a release of the set; a reload
    // replaces it, so the old one goes first rather than being lost.
    freeSurface(boss_surface);
    boss_surface = loadGFX("boss", 1, 255, 0, 255);
    checkered = loadGFXFromMemory(CHECKERED_BMP, int32_t(sizeof CHECKERED_BMP), 1, 255, 0, 255);
    bckground1 = loadGFX("back", 0, 0, 0, 0);
    bckground2 = loadGFX("back2", 0, 0, 0, 0);
    bckground3 = loadGFX("back3", 0, 0, 0, 0);
    bckground4 = loadGFX("back4", 0, 0, 0, 0);
    continueyes = loadGFX("ok", 1, 255, 0, 255);
    continueno = loadGFX("no", 1, 255, 0, 255);
    initBlocks();
    showBackground(backgroundShown);
}

void showBackground(int32_t number)
{
    SDL_Surface* const pictures[4] = {bckground1, bckground2, bckground3, bckground4};
    backgroundShown = number >= 1 && number <= 4 ? number : 0;
    backgrnd = backgroundShown ? pictures[backgroundShown - 1] : nullptr;
}

void freeSurfaces()
{
    SDL_Surface** handles[] = {&title,      &storyA,     &storyB,     &storyC,      &pooAccident,
                               &time2go,    &checkered,  &bckground1, &bckground2,  &bckground3,
                               &bckground4, &continueyes, &continueno};
    for (SDL_Surface** h : handles)
        release(h);
    for (SDL_Surface*& b : blocks)
        release(&b);
    for (SDL_Surface*& w : wblocks)
        release(&w);
    backgrnd = nullptr;
    destroyFonts();
}
