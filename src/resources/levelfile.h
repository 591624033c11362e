// The level file: a 16-bit column count (minus one) followed by one byte per
// cell, column by column, top row first. Shared by the game and the level tools.
#pragma once

#include "resources/tiles.h"

#include <cstdint>

constexpr int32_t LEVEL_HEADER_SIZE = 2;
constexpr int32_t MAX_MAP_COLUMNS = 65536;
constexpr int32_t MAX_PLATFORMS = 64;  // platform markers a level may hold; the lifts the game keeps

// Columns announced by the header of a file image, or 0 when the image is
// shorter than its header or than the cells it announces.
int32_t levelFileColumns(const uint8_t* data, int32_t size);

// Byte size of a file with the given number of columns (1..65536).
int32_t levelFileSize(int32_t columns);

// Builds the file image of `columns` columns from column-major cell bytes into
// out, which holds levelFileSize(columns) bytes. Returns 0 for a bad column count.
int encodeLevelFile(const uint8_t* cells, int32_t columns, uint8_t* out);

// Writes the level file; returns 1 on success, 0 when it could not be written.
int writeLevelFile(const char* path, const uint8_t* cells, int32_t columns);
