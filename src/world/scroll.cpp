// Scrolling and the tile scanner: monsters wait in the map as spawn codes
// until their column comes within one cell of the view.
#include "world/scroll.h"

#include "actors/boss.h"
#include "actors/monsters.h"
#include "flow/gamestate.h"
#include "world/levelfile.h"
#include "world/levelmap.h"

int32_t step = 0;

namespace {

// Monster types released by the spawn codes.
constexpr int32_t BLOBBA = 1, WALKER = 2, BAT = 3, GLIDER = 5, BRUTE = 6, CHICKEN = 7,
                  HOPPER = 8, BOBBER = 9, BIG_CHICKEN = 11;

// The chicken markers: the boss's start in the last level, else a chicken.
void chickenMarker(int32_t x, int32_t y, int32_t type, int32_t spawnFlag)
{
    if (!spawnFlag)
        return;
    if (level == LAST_LEVEL)
        bossSetStartPos(x, y - 16);
    else
        startMonster(x, y, type);
}

}  // namespace

void tileScan(int32_t x, int32_t spawnFlag)
{
    if (x < 0 || x >= mapLength * 16)
        return;
    const int32_t column = x >> 4;
    const int32_t cx = column * 16;
    Cell* cell = &mapData[column * MAP_ROWS];
    for (int32_t row = 0; row < MAP_ROWS; row++, cell++) {
        const int32_t y = row * 16;
        switch (cell->code) {
        case 9: startMonster(cx, y, BLOBBA); cell->code = 0; break;
        case 13: startMonster(cx, y, WALKER); cell->code = 0; break;
        case 33: startMonster(cx, y, BAT); cell->code = 0; break;
        case 53: startMonster(cx, y, GLIDER); cell->code = 162; break;
        case 67:
        case 121: startMonster(cx, y, BRUTE); cell->code = 0; break;
        case 77:
        case 79: chickenMarker(cx, y, CHICKEN, spawnFlag); cell->code = 0; break;
        case 78: chickenMarker(cx, y, BIG_CHICKEN, spawnFlag); cell->code = 0; break;
        case 87: cell->code = 86; break;
        case 140: startMonster(cx, y, BOBBER); cell->code = 162; break;
        case 210: startMonster(cx, y, HOPPER); cell->code = 0; break;
        default: break;
        }
    }
}

void moveForward(int32_t n)
{
    const int32_t width = mapLength * 16;
    for (int32_t i = 0; i < n; i++) {
        if (step + 320 < width)
            step++;
        if (step + 336 < width)
            tileScan(step + 336, 1);
    }
}

void moveBackward(int32_t n)
{
    for (int32_t i = 0; i < n; i++) {
        if (step > 0)
            step--;
        tileScan(step - 16, 0);
    }
}

void killMonsters()
{
    for (Monster& m : monst)
        m.active = 0;
}
