// Drawing the world: the background repeated at half the scroll speed and the
// visible tiles in two planes, with the animated pictures of some codes.
#pragma once

#include <cstdint>

struct SDL_Surface;


constexpr int32_t NO_PICTURE = -1;
constexpr int32_t WATER_PICTURE = 1024;  // WATER_PICTURE + i stands for water frame wblocks[i]

// The picture a cell shows at a tick: a tile image 0..279, WATER_PICTURE + i, or NO_PICTURE.
int32_t tilePicture(int32_t code, int32_t variant, int32_t tick);
// The picture of map cell (column, row) at a tick: its code's tilePicture,
// except where a glider or bobber woke, which shows the water around it.
int32_t cellPicture(int32_t column, int32_t row, int32_t tick);
// Draws the visible cells whose plane (0 behind the actors, 1 in front) is `plane`.
void drawTiles(int32_t tick, int32_t plane);
// The background a level shows: 1 to 4 for bckground1 to bckground4 ("back",
// "back2", "back3", "back4"); levels outside 0..34 show the first.
int32_t backgroundNumber(int32_t lvl);
// Chooses backgrnd for the current level.
void setBackground();
// One tile picture at world position (x, y), skipped when off the screen.
void drawBlock(int32_t x, int32_t y, int32_t image);
void drawWBlock(int32_t x, int32_t y, int32_t frame, int32_t kind);
