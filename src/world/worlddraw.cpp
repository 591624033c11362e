// World drawing. Animated tiles are a choice of picture per frame from the
// tick and the cell's variant; the map itself never changes for them.
#include "world/worlddraw.h"

#include "gfx/imageset.h"
#include "gfx/video.h"
#include "resources/levelfile.h"
#include "resources/tiles.h"
#include "world/collision.h"
#include "world/levelmap.h"
#include "world/playstate.h"
#include "world/scroll.h"

#include <cstddef>


namespace {

constexpr int32_t SCREEN_W = 320;
constexpr int32_t SCREEN_H = 240;
// At a sub-tile offset such as step 8, columns 0..20 cover screen x -8..327, so 20 columns would
// leave a gap at the right edge.
constexpr int32_t DRAWN_COLUMNS = 21;  // enough for any sub-tile scroll offset

// Indexed by ((variant + tick) >> 4) & 3, so each of the two pictures holds for 32 ticks.
constexpr int32_t TRAP[4] = {TILE_SCANNED_LETHAL, TILE_SCANNED_LETHAL, TILE_TRAP, TILE_TRAP};  // pulsing spikes

bool onScreen(int32_t sx, int32_t y)
{
    // Tiles up to 15 pixels off the left or top edge still overlap the screen, so they are drawn.
    return sx >= -15 && sx <= SCREEN_W - 1 && y >= -15 && y <= SCREEN_H - 1;
}

void blitTile(SDL_Surface* image, int32_t sx, int32_t y)
{
    if (image)
        blitImage(image, sx, y, screen);
}

// The food pickup ')' swings back and forth over 16 steps of 4 ticks.
int32_t swingingFood(int32_t p)
{
    // p 0..3 gives 206..209, 4..7 gives 226..229, 8..11 runs back over 229..226 and 12..15 over
    // 209..206.
    if (p < 4)
        return 206 + p;
    if (p < 8)
        return 226 + (p - 4);
    if (p < 12)
        return 229 - (p - 8);
    return 209 - (p - 12);
}

int32_t planeOf(int32_t code)
{
    // Codes are masked to 0..511, and any index past the plane table draws in plane 0.
    const int32_t index = code & 511;
    return index < NUM_TILE_CODES ? block_plan[size_t(index)] : 0;
}

void drawPicture(int32_t picture, int32_t sx, int32_t y)
{
    // NO_PICTURE and other negative pictures draw nothing.
    if (picture >= WATER_PICTURE)
        blitTile(wblocks[size_t(picture - WATER_PICTURE)], sx, y);
    else if (picture >= 0)
        blitTile(blocks[size_t(picture)], sx, y);
}

}  // namespace

int32_t tilePicture(int32_t code, int32_t variant, int32_t tick)
{
    switch (code) {
    case TILE_EMPTY:
    case TILE_WARP:
        return NO_PICTURE;
    case TILE_WATER_SURFACE:
    case TILE_WATER_SURFACE_ALT:
        // The frame advances every 8 ticks through four pairs: at tick 20 the alt surface gives
        // WATER_PICTURE + 1 + 2 x 2 = WATER_PICTURE + 5.
        return WATER_PICTURE + (code - TILE_WATER_SURFACE) + 2 * ((tick >> 3) & 3);
    case TILE_TORCH:
    case TILE_TORCH_ALT:
        return ((tick >> 3) & 1) ? TILE_TORCH_ALT : TILE_TORCH;
    case TILE_WATER_BLINK:
    case TILE_WATER_BLINK + 1:
        return TILE_WATER_BLINK + ((tick >> 3) & 1);
    case TILE_DOUGHNUT:
        // The variant shifts the phase, so equal items in one level do not all animate in step.
        return TILE_DOUGHNUT_FRAMES + (((variant + tick) >> 3) & 3);
    case TILE_DRINK:
        return swingingFood(((variant + tick) >> 2) & 15);
    case TILE_TRAP:
        return TRAP[((variant + tick) >> 4) & 3];
    case TILE_WARP_BLINK:
        return TILE_WARP;
    default:
        // Any other run-time code has no picture of its own.
        return (code > 0 && code < NUM_TILE_CODES) ? code : NO_PICTURE;
    }
}

namespace {

// The cell a waking glider or bobber leaves (it counts as water) shows the
// water beside it, so a pool keeps its picture; with no water around, as
// where a glider woke in the sky, it shows nothing.
int32_t leftBehindPicture(int32_t column, int32_t row, int32_t tick)
{
    const Cell* cell = &levelMap.mapData[column * MAP_ROWS + row];
    // Neighbours beyond the map's first or last column count as empty.
    const int32_t left = column > 0 ? cell[-MAP_ROWS].code : TILE_EMPTY;
    const int32_t right = column + 1 < levelMap.mapLength ? cell[MAP_ROWS].code : TILE_EMPTY;
    // The moving surface strip alternates its two halves.
    if (left == TILE_WATER_SURFACE || right == TILE_WATER_SURFACE)
        return tilePicture(TILE_WATER_SURFACE_ALT, 0, tick);
    if (left == TILE_WATER_SURFACE_ALT || right == TILE_WATER_SURFACE_ALT)
        return tilePicture(TILE_WATER_SURFACE, 0, tick);
    // The first water neighbour, left before right, that is not itself a left-behind cell lends
    // its picture and its animation.
    for (const int32_t side : {left, right})
        if (isWaterCode(side) && side != TILE_WATER_LEFT)
            return tilePicture(side, cell->variant, tick);
    const int32_t above = row > 0 ? cell[-1].code : TILE_EMPTY;
    const int32_t below = row + 1 < MAP_ROWS ? cell[1].code : TILE_EMPTY;
    // With water only above or below, the still water picture is shown.
    if (isWaterCode(above) || isWaterCode(below))
        return TILE_WATER;
    return NO_PICTURE;
}

}  // namespace

int32_t cellPicture(int32_t column, int32_t row, int32_t tick)
{
    const Cell* cell = &levelMap.mapData[column * MAP_ROWS + row];
    if (cell->code == TILE_WATER_LEFT)
        return leftBehindPicture(column, row, tick);
    return tilePicture(cell->code, cell->variant, tick);
}

void drawTiles(int32_t tick, int32_t plane)
{
    // The first column is the one under the left edge: step 40 starts at column 2, drawn at sx -8.
    const int32_t first = camera.step >> 4;
    for (int32_t column = first; column < first + DRAWN_COLUMNS; column++) {
        if (column < 0)
            continue;
        if (column >= levelMap.mapLength)
            break;
        const int32_t sx = column * 16 - camera.step;
        if (sx > SCREEN_W - 1)
            break;
        const Cell* cell = &levelMap.mapData[column * MAP_ROWS];
        for (int32_t row = 0; row < MAP_ROWS; row++, cell++) {
            // Cells of other planes are left to the call for their own plane.
            if (planeOf(cell->code) != plane)
                continue;
            drawPicture(cellPicture(column, row, tick), sx, row * 16);
        }
    }
}

int32_t backgroundNumber(int32_t lvl)
{
    // The title screen (level 0) shows background 2; level 12, for instance, falls in 11..13 and
    // shows 1.
    if (lvl == 0)
        return 2;
    if (lvl >= 1 && lvl <= 3)
        return 1;
    if (lvl >= 4 && lvl <= 6)
        return 3;
    if (lvl >= 7 && lvl <= 10)
        return 2;
    if (lvl >= 11 && lvl <= 13)
        return 1;
    if (lvl >= 14 && lvl <= 17)
        return 2;
    if (lvl >= 18 && lvl <= 20)
        return 3;
    if (lvl >= 21 && lvl <= 24)
        return 2;
    if (lvl >= 25 && lvl <= 28)
        return 1;
    if (lvl >= 29 && lvl <= 31)
        return 2;
    if (lvl >= 32 && lvl <= 34)
        return 4;
    return 1;
}

void setBackground()
{
    showBackground(backgroundNumber(play.level));
}

void drawBlock(int32_t x, int32_t y, int32_t image)
{
    // Only x scrolls; y is already a screen row.
    const int32_t sx = x - camera.step;
    if (onScreen(sx, y) && image >= 0 && image < NUM_BLOCKS)
        blitTile(blocks[size_t(image)], sx, y);
}

void drawWBlock(int32_t x, int32_t y, int32_t frame, int32_t kind)
{
    const int32_t sx = x - camera.step;
    // Water frames come in pairs: frame 3, kind 1 is wblocks[7].
    const int32_t index = frame * 2 + kind;
    if (onScreen(sx, y) && index >= 0 && index < NUM_WBLOCKS)
        blitTile(wblocks[size_t(index)], sx, y);
}
