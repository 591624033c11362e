// Level statistics for designers: where the walking surface lies, how much of
// the upper screen has something to stand on, how many monsters wait per
// screen, and sky decoration and meadow grass left in worlds that have no sky.
#pragma once

#include "world/tiles.h"

#include <array>
#include <cstdint>

constexpr int32_t SCREEN_COLUMNS = 20;  // columns of one screen
constexpr int32_t UPPER_FIRST_ROW = 2;  // the upper rows a level should use
constexpr int32_t UPPER_LAST_ROW = 8;

struct LevelStats {
    int32_t columns;                                // width of the map
    std::array<int32_t, MAP_ROWS> surfaceColumns;   // columns whose walking surface is on each row
    int32_t pitColumns;                             // columns with no walking surface
    int32_t upperColumns;                           // columns with a foothold, a ladder or a lift in the upper rows
    int32_t monsters;                               // spawn codes of monsters, chickens aside
    int32_t skyTiles;                               // clouds and other sky decoration
    int32_t meadowTiles;                            // the meadow's grass and earth
};

// Counts a map of `columns` columns of file bytes (column-major, 15 a column).
// Markers still stand in it: a lift marker counts as something to stand on.
LevelStats measureLevel(const uint8_t* cells, int32_t columns);

// 1 when the code is a monster's spawn code (types 1 to 10; the chickens are not monsters).
int32_t isMonsterSpawn(int32_t code);

// 1 when the code is a cloud or other picture of the open sky.
int32_t isSkyDecoration(int32_t code);

// 1 when the code is the meadow's grass or earth, an edge piece included.
int32_t isMeadowGround(int32_t code);
