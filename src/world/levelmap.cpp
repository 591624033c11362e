// Loading level maps: two passes over the file's cells, then the warm-up of
// the tile scanner so the view opens with its monsters already in place.
#include "world/levelmap.h"

#include "actors/actors.h"
#include "actors/platforms.h"
#include "resources/archive.h"
#include "resources/error.h"
#include "resources/levelfile.h"
#include "resources/places.h"
#include "resources/tiles.h"
#include "world/collision.h"
#include "world/playstate.h"
#include "world/scroll.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>

LevelMap levelMap;

namespace {

const char* const TEST_MAP = "maps/test.bin";

// The first pass: codes, variants and the start position.
void readCells(const uint8_t* cells)
{
    // The file's cells are column-major in the same order as mapData.
    const int32_t count = levelMap.mapLength * MAP_ROWS;
    for (int32_t i = 0; i < count; i++) {
        int32_t code = cells[i];
        // With the cheat, lethal codes become plain shiny blocks before any other step sees them.
        // Codes of 280 and above skip the table lookup.
        if (play.cheatStruct.noDeadlyTiles && code < NUM_TILE_CODES && block_type[size_t(code)] == CLASS_LETHAL)
            code = TILE_SHINY;
        levelMap.mapData[i].code = code;
        // Variant 0 to 31 comes from rand, so a cell's look depends on the rand seed.
        levelMap.mapData[i].variant = std::rand() & 31;
        if (isStartCode(code)) {
            // A start locked by setStart survives the load. When it is unlocked and several
            // markers exist, the last in column order wins. Every marker is cleared either way.
            if (!levelMap.startf) {
                levelMap.startx = (i / MAP_ROWS) * TILE_SIZE;
                levelMap.starty = (i % MAP_ROWS) * TILE_SIZE;
            }
            levelMap.mapData[i].code = TILE_EMPTY;
        }
    }
}

// The second pass: the level end and the moving platforms.
void readMarkers()
{
    // endx stays -1 when the map has no level-end marker, and the last marker wins when there are
    // several.
    actors.pcount = 0;
    levelMap.endx = -1;
    const int32_t count = levelMap.mapLength * MAP_ROWS;
    // Once the platform table is full, the scan stops and later cells are left unchanged.
    for (int32_t i = 0; i < count && actors.pcount < MAX_PLATFORMS; i++) {
        Cell* cell = &levelMap.mapData[i];
        if (cell->code == TILE_LEVEL_END) {
            cell->code = TILE_EMPTY;
            levelMap.endx = (i / MAP_ROWS) * TILE_SIZE;
        } else if (cell->code == TILE_PLATFORM) {
            cell->code = TILE_EMPTY;
            Platform* p = &actors.platforms[size_t(actors.pcount)];
            p->x = (i / MAP_ROWS) * TILE_SIZE;
            p->y = (i % MAP_ROWS) * TILE_SIZE;
            p->dy = 1;
            p->blink = 0;
            actors.pcount++;
        }
    }
}

}  // namespace

// A nonzero lock keeps readCells from overwriting this start on the next load.
void setStart(int32_t x, int32_t y, int32_t lock)
{
    levelMap.startx = x;
    levelMap.starty = y;
    levelMap.startf = lock;
}

void loadLevelBuffer(const uint8_t* data, int32_t size, const char* name)
{
    // The map is marked not loaded before any step that may fail.
    levelMap.loaded = 0;
    camera.step = 0;
    // A file shorter than the cells its header announces would be read past its end.
    const int32_t columns = levelFileColumns(data, size);
    if (!columns)
        error("Can't load file", name);

    // The length is zeroed with the old buffer, so it never describes freed memory while the new
    // one is allocated.
    std::free(levelMap.mapData);
    levelMap.mapData = nullptr;
    levelMap.mapLength = 0;
    levelMap.mapData = static_cast<Cell*>(std::calloc(size_t(columns) * MAP_ROWS, sizeof(Cell)));
    if (!levelMap.mapData)
        error("Can't load file", name);
    levelMap.mapLength = columns;

    readCells(data + LEVEL_HEADER_SIZE);
    readMarkers();

    // s is one tile left of the start, clamped at 0. With startx = 400, s = 384, camera.step = 64,
    // and the scans cover x = 224..416 with 0, then 432..704 with 1. moveForward(320) follows.
    int32_t s = levelMap.startx - 16;
    if (s < 0)
        s = 0;
    camera.step = s - 320;
    // A level started on an untaken checkpoint shows it as taken.
    if (getBlockAtPos(levelMap.startx, levelMap.starty) == TILE_CHECKPOINT)
        setBlock(levelMap.startx >> 4, levelMap.starty >> 4, TILE_CHECKPOINT_TAKEN);
    for (int32_t x = s - 160; x <= s + 32; x += 16)
        tileScan(x, 0);
    for (int32_t x = s + 48; x <= s + 320; x += 16)
        tileScan(x, 1);
    moveForward(320);
    levelMap.loaded = 1;
}

void loadLevel(const char* name)
{
    uint8_t* data = nullptr;
    int32_t size = 0;
    if (name) {
        char path[64];
        // A long name is cut to fit the 64-byte path by snprintf.
        std::snprintf(path, sizeof path, "%s.bin", name);
        data = loadDataFile(path, KZA_MAPS, name, "bin", &size);
    } else {
        // A null name loads the test map from loose files instead of the archive.
        data = loadLooseFile(TEST_MAP, &size);
    }
    if (!data) {
        levelMap.loaded = 0;
        camera.step = 0;
        error("Can't load file", name);
    }
    // The buffer is released before a damaged file ends the program.
    const int32_t columns = levelFileColumns(data, size);
    if (!columns) {
        std::free(data);
        levelMap.loaded = 0;
        camera.step = 0;
        error("Can't load file", name);
    }
    loadLevelBuffer(data, size, name);
    // The cells have been copied into mapData, so the file's bytes are no longer needed.
    std::free(data);
}

void freeLevelMap()
{
    // Leaves an empty map with a null buffer, which a later loadLevelBuffer frees harmlessly.
    std::free(levelMap.mapData);
    levelMap.mapData = nullptr;
    levelMap.mapLength = 0;
}
