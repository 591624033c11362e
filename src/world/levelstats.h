// Level statistics for designers: where the walking surface lies, how much of
// the upper screen has something to stand on, how many monsters wait per
// screen, and sky decoration and meadow grass left in worlds that have no sky.
#pragma once

#include "resources/tiles.h"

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

// The rules the levels of the worlds are drawn to. A world is four levels
// (1-4, 5-8, ..., 29-32) and level 33 one of its own; the first world, the
// title level and the boss arena stand outside the rules.
constexpr int32_t RULED_FIRST_LEVEL = 5;
constexpr int32_t RULED_LAST_LEVEL = 33;
constexpr int32_t MIN_UPPER_PERCENT = 15;            // columns using rows 2-8
constexpr int32_t MIN_LEVEL_MONSTERS = 50;           // hundredths of a monster per screen
constexpr int32_t MIN_WORLD_MONSTERS = 80;           // the same over a whole world

// The world of a level: 1 for levels 1-4 up to 8 for 29-32, 9 for level 33, 0 for the others.
int32_t worldOfLevel(int32_t lvl);
// Monsters per 20-column screen, in hundredths.
int32_t monsterHundredths(int32_t monsters, int32_t columns);
// Writes the rules a level of the worlds breaks into `why`, one per line, and
// returns how many; levels outside the rules break none.
int32_t levelRuleBreaks(int32_t lvl, const LevelStats* s, char* why, int32_t size);

// 1 when the code is the meadow's grass or earth, an edge piece included.
int32_t isMeadowGround(int32_t code);
