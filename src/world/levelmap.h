// Level maps: loading a level file into mapData with its start and end
// markers and its moving platforms, and the start position of the hero.
#pragma once

#include <cstdint>

struct Cell {
    int32_t code;     // tile code, 0..279, or a code written at run time such as 596
    int32_t variant;  // 0..31, phase offset of animated tiles, drawn at load
};

// The loaded level. The state hash folds the start position in order and the
// map (its length and cells) on its own; snapshots copy the cells into their
// own storage.
struct LevelMap {
    int32_t startx = 16;     // start position, pixels: top-left corner of the start cell
    int32_t starty = 100;
    int32_t startf = 0;      // nonzero: the loader keeps startx/starty (a checkpoint was taken)
    int32_t endx = -1;       // x in pixels of the level-end column, -1 when the map has none
    int32_t loaded = 0;      // 0 while a load is in progress, 1 when the level is ready
    int32_t mapLength = 0;   // columns of the map, 1..65536 (0 before the first load)
    // mapLength x 15 cells, column-major (index = column x 15 + row); null
    // before the first load.
    Cell* mapData = nullptr;
};
extern LevelMap levelMap;

// Loads "name.bin" (loose file first, then the maps archive), or the loose
// "maps/test.bin" when name is null. Ends the program when the level is missing
// or damaged.
void loadLevel(const char* name);

// Loads a level from a file image in memory (the caller keeps the buffer);
// name is only used in the failure message.
void loadLevelBuffer(const uint8_t* data, int32_t size, const char* name);

void setStart(int32_t x, int32_t y, int32_t lock);

// Releases the map at program exit.
void freeLevelMap();
