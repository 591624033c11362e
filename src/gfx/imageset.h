// The game's fixed set of pictures, loaded together at start-up: the fonts,
// screen pictures, backgrounds, the 280 tiles and the water frames.
#pragma once

#include <array>
#include <cstdint>

// Only pointers to SDL types cross this header, so SDL stays out of its users.
struct SDL_Surface;

constexpr int NUM_BLOCKS = 280;
constexpr int NUM_WBLOCKS = 8;

extern SDL_Surface* title;
extern SDL_Surface* storyA;
extern SDL_Surface* storyB;
extern SDL_Surface* storyC;
extern SDL_Surface* pooAccident;
extern SDL_Surface* time2go;
extern SDL_Surface* boss_surface;  // owned by the boss, loaded here too
extern SDL_Surface* checkered;     // built-in 8 x 8 chequer, black and transparent
extern SDL_Surface* bckground1;
extern SDL_Surface* bckground2;
extern SDL_Surface* bckground3;
extern SDL_Surface* bckground4;
extern SDL_Surface* backgrnd;         // background picture of the current level, null for none
extern int32_t backgroundShown;       // which of the four backgrnd is, 1..4, 0 for none
extern SDL_Surface* continueyes;
extern SDL_Surface* continueno;
extern std::array<SDL_Surface*, NUM_BLOCKS> blocks;    // tile k cut from the blocks sheet
extern std::array<SDL_Surface*, NUM_WBLOCKS> wblocks;  // water frames: 2v replaces tile 160, 2v+1 tile 161

// The built-in 246-byte BMP of the checkered image.
extern const unsigned char CHECKERED_BMP[246];

void loadSurfaces();
void freeSurfaces();
// Shows background 1..4 (bckground1..4) behind the level, 0 none; a reloaded
// picture set shows the same one again.
void showBackground(int32_t number);
// Loads the blocks sheet and cuts it with cutBlocks; returns 1.
int initBlocks();
// Cuts the 280 tiles (tile k from x (k mod 20) * 16, y (k div 20) * 16) and
// four water frames, each rotated by its own random 0..14 pixels.
void cutBlocks(SDL_Surface* sheet);
// Water frame v: the 32 x 16 strip at y 128 rotated left by r pixels, as two
// pieces in wblocks[2v] and wblocks[2v + 1].
void buildWaterFrame(SDL_Surface* sheet, int v, int r);
