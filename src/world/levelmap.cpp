// Loading level maps: two passes over the file's cells, then the warm-up of
// the tile scanner so the view opens with its monsters already in place.
#include "world/levelmap.h"

#include "actors/platforms.h"
#include "resources/archive.h"
#include "resources/error.h"
#include "world/collision.h"
#include "world/levelfile.h"
#include "world/playstate.h"
#include "world/scroll.h"
#include "world/tiles.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>

Cell* mapData = nullptr;
int32_t mapLength = 0;
int32_t startx = 16;
int32_t starty = 100;
int32_t startf = 0;
int32_t endx = -1;
int32_t loaded = 0;

namespace {

const char* const TEST_MAP = "maps/test.bin";

// The first pass: codes, variants and the start position.
void readCells(const uint8_t* cells)
{
    const int32_t count = mapLength * MAP_ROWS;
    for (int32_t i = 0; i < count; i++) {
        int32_t code = cells[i];
        if (cheatStruct.noDeadlyTiles && code < NUM_TILE_CODES && block_type[size_t(code)] == CLASS_LETHAL)
            code = TILE_SHINY;
        mapData[i].code = code;
        mapData[i].variant = std::rand() & 31;
        if (isStartCode(code)) {
            if (!startf) {
                startx = (i / MAP_ROWS) * TILE_SIZE;
                starty = (i % MAP_ROWS) * TILE_SIZE;
            }
            mapData[i].code = TILE_EMPTY;
        }
    }
}

// The second pass: the level end and the moving platforms.
void readMarkers()
{
    pcount = 0;
    endx = -1;
    const int32_t count = mapLength * MAP_ROWS;
    for (int32_t i = 0; i < count && pcount < MAX_PLATFORMS; i++) {
        Cell* cell = &mapData[i];
        if (cell->code == TILE_LEVEL_END) {
            cell->code = TILE_EMPTY;
            endx = (i / MAP_ROWS) * TILE_SIZE;
        } else if (cell->code == TILE_PLATFORM) {
            cell->code = TILE_EMPTY;
            Platform* p = &platforms[size_t(pcount)];
            p->x = (i / MAP_ROWS) * TILE_SIZE;
            p->y = (i % MAP_ROWS) * TILE_SIZE;
            p->dy = 1;
            p->blink = 0;
            pcount++;
        }
    }
}

}  // namespace

void setStart(int32_t x, int32_t y, int32_t lock)
{
    startx = x;
    starty = y;
    startf = lock;
}

void loadLevelBuffer(const uint8_t* data, int32_t size, const char* name)
{
    loaded = 0;
    step = 0;
    // A file shorter than the cells its header announces would be read past its end.
    const int32_t columns = levelFileColumns(data, size);
    if (!columns)
        error("Can't load file", name);

    std::free(mapData);
    mapData = nullptr;
    mapLength = 0;
    mapData = static_cast<Cell*>(std::calloc(size_t(columns) * MAP_ROWS, sizeof(Cell)));
    if (!mapData)
        error("Can't load file", name);
    mapLength = columns;

    readCells(data + LEVEL_HEADER_SIZE);
    readMarkers();

    int32_t s = startx - 16;
    if (s < 0)
        s = 0;
    step = s - 320;
    if (getBlockAtPos(startx, starty) == TILE_CHECKPOINT)
        setBlock(startx >> 4, starty >> 4, TILE_CHECKPOINT_TAKEN);
    for (int32_t x = s - 160; x <= s + 32; x += 16)
        tileScan(x, 0);
    for (int32_t x = s + 48; x <= s + 320; x += 16)
        tileScan(x, 1);
    moveForward(320);
    loaded = 1;
}

void loadLevel(const char* name)
{
    uint8_t* data = nullptr;
    int32_t size = 0;
    if (name) {
        char path[64];
        std::snprintf(path, sizeof path, "%s.bin", name);
        data = loadBINFile(path, &size);
        if (!data)
            data = loadKZAFile(KZA_MAPS, name, "bin", &size);
    } else {
        data = loadBINFile(TEST_MAP, &size);
    }
    if (!data) {
        loaded = 0;
        step = 0;
        error("Can't load file", name);
    }
    // The buffer is released before a damaged file ends the program.
    const int32_t columns = levelFileColumns(data, size);
    if (!columns) {
        std::free(data);
        loaded = 0;
        step = 0;
        error("Can't load file", name);
    }
    loadLevelBuffer(data, size, name);
    std::free(data);
}

void freeLevelMap()
{
    std::free(mapData);
    mapData = nullptr;
    mapLength = 0;
}
