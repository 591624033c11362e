// Scrolling and the tile scanner: monsters wait in the map as spawn codes
// until their column comes within one cell of the view.
#include "world/scroll.h"

#include "actors/actors.h"
#include "actors/boss.h"
#include "actors/monsters.h"
#include "resources/levelfile.h"
#include "resources/tiles.h"
#include "world/levelmap.h"
#include "world/playstate.h"

// Holds the view's world x in camera and hatches actors from the map as the view reaches them.
// moveForward and moveBackward shift camera.step one pixel per step and then hand tileScan the
// column just outside the view on the side of travel. tileScan starts the monster that a spawn
// code names and overwrites the cell at once, so each code hatches at most once. Chicken markers
// act only with spawnFlag 1, which only moveForward passes, so backward scans just erase them.
Camera camera;

namespace {

// The chicken markers: the boss's start in the last level, else a chicken.
void chickenMarker(int32_t x, int32_t y, int32_t type, int32_t spawnFlag)
{
    if (!spawnFlag)
        return;
    // In the last level the marker places the boss instead, 16 pixels above the cell.
    if (play.level == LAST_LEVEL)
        bossSetStartPos(x, y - 16);
    else
        startMonster(x, y, type);
}

}  // namespace

void tileScan(int32_t x, int32_t spawnFlag)
{
    if (x < 0 || x >= levelMap.mapLength * TILE_SIZE)
        return;
    // Shifting right by 4 divides by 16: x 336 gives column 21.
    const int32_t column = x >> 4;
    const int32_t cx = column * TILE_SIZE;
    Cell* cell = &levelMap.mapData[column * MAP_ROWS];
    for (int32_t row = 0; row < MAP_ROWS; row++, cell++) {
        const int32_t y = row * TILE_SIZE;
        switch (cell->code) {
        case TILE_SPAWN_BLOBBA: startMonster(cx, y, MONSTER_BLOBBA); cell->code = TILE_EMPTY; break;
        case TILE_SPAWN_WALKER: startMonster(cx, y, MONSTER_WALKER); cell->code = TILE_EMPTY; break;
        case TILE_SPAWN_BAT: startMonster(cx, y, MONSTER_BAT); cell->code = TILE_EMPTY; break;
        // Gliders and bobbers leave TILE_WATER_LEFT, which cellPicture draws as the water beside
        // it.
        case TILE_SPAWN_GLIDER: startMonster(cx, y, MONSTER_GLIDER); cell->code = TILE_WATER_LEFT; break;
        case TILE_SPAWN_BRUTE:
        case TILE_SPAWN_BRUTE_ALT: startMonster(cx, y, MONSTER_BRUTE); cell->code = TILE_EMPTY; break;
        case TILE_SPAWN_CHICKEN:
        case TILE_LEVEL_END:  // a level-end marker left in the map counts as a chicken
            chickenMarker(cx, y, MONSTER_CHICKEN, spawnFlag);
            cell->code = TILE_EMPTY;
            break;
        case TILE_SPAWN_BIG_CHICKEN:
            chickenMarker(cx, y, MONSTER_BIG_CHICKEN, spawnFlag);
            cell->code = TILE_EMPTY;
            break;
        case TILE_SCANNED_LETHAL: cell->code = TILE_PLATFORM_ALT; break;
        case TILE_SPAWN_BOBBER: startMonster(cx, y, MONSTER_BOBBER); cell->code = TILE_WATER_LEFT; break;
        case TILE_SPAWN_HOPPER: startMonster(cx, y, MONSTER_HOPPER); cell->code = TILE_EMPTY; break;
        default: break;
        }
    }
}

void moveForward(int32_t n)
{
    const int32_t width = levelMap.mapLength * TILE_SIZE;
    for (int32_t i = 0; i < n; i++) {
        // The step stops where the view's 320-pixel right edge meets the map's end: a 100-column
        // map (1600 pixels) stops at step 1280.
        if (camera.step + 320 < width)
            camera.step++;
        if (camera.step + 336 < width)
            tileScan(camera.step + 336, 1);
    }
}

void moveBackward(int32_t n)
{
    for (int32_t i = 0; i < n; i++) {
        if (camera.step > 0)
            camera.step--;
        // Runs even when step is already 0; x -16 then lies outside the map and tileScan returns.
        tileScan(camera.step - 16, 0);
    }
}

void killMonsters()
{
    for (Monster& m : actors.monst)
        m.active = 0;
}
