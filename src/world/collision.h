// Tile classes and drawing planes of the 280 tile codes, and the queries that
// tell what lies at a pixel of the level: solid, deadly or climbable.
#pragma once

#include "resources/tiles.h"

#include <array>
#include <cstdint>

constexpr int32_t CLASS_PASSABLE = 0;
constexpr int32_t CLASS_SOLID = 1;
constexpr int32_t CLASS_LETHAL = 2;
constexpr int32_t CLASS_LADDER = 3;

extern const std::array<int32_t, NUM_TILE_CODES> block_type;  // collision class of each code, CLASS_*
extern const std::array<int32_t, NUM_TILE_CODES> block_plan;  // drawing plane: 0 behind the actors, 1 in front

// Tile code at world pixel (x, y); 0 outside the map.
int32_t getBlockAtPos(int32_t x, int32_t y);
// 1 when the code blocks: above 239 (negative codes too), solid, or a ladder when ladderSolid.
int32_t isSolidBlock(int32_t code, int32_t ladderSolid);
// Walls left and right of the map; nothing below it; above it reads the top row.
int32_t isSolidPos(int32_t x, int32_t y, int32_t ladderSolid);
int32_t isLeathalPos(int32_t x, int32_t y);
int32_t isLadderBlock(int32_t x, int32_t y);
// Stores a code in a cell inside the map, keeping its variant.
void setBlock(int32_t column, int32_t row, int32_t code);
