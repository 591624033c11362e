// Reading and writing the level file format, little-endian, no magic.
#include "resources/levelfile.h"

#include <cstdio>
#include <cstring>

int32_t levelFileColumns(const uint8_t* data, int32_t size)
{
    // Returns 0 instead of a count when the image is null, shorter than the header, or shorter
    // than the cells the header announces.
    if (!data || size < LEVEL_HEADER_SIZE)
        return 0;
    // The header holds the column count minus one, low byte first: 0 means one column and 0xFFFF
    // means 65536.
    const int32_t columns = int32_t(data[0] | (data[1] << 8)) + 1;
    // Compared in 64 bits: 65536 columns of 15 cells fit, but be plain about it.
    if (int64_t(size) < int64_t(LEVEL_HEADER_SIZE) + int64_t(columns) * MAP_ROWS)
        return 0;
    return columns;
}

int32_t levelFileSize(int32_t columns)
{
    return LEVEL_HEADER_SIZE + columns * MAP_ROWS;
}

int encodeLevelFile(const uint8_t* cells, int32_t columns, uint8_t* out)
{
    if (columns < 1 || columns > MAX_MAP_COLUMNS)
        return 0;
    // Example: 300 columns store n = 299 = 0x012B as the bytes 0x2B, 0x01.
    const int32_t n = columns - 1;
    out[0] = uint8_t(n & 0xff);
    out[1] = uint8_t(n >> 8);
    std::memcpy(out + LEVEL_HEADER_SIZE, cells, size_t(columns) * MAP_ROWS);
    return 1;
}

int writeLevelFile(const char* path, const uint8_t* cells, int32_t columns)
{
    if (columns < 1 || columns > MAX_MAP_COLUMNS)
        return 0;
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return 0;
    const int32_t n = columns - 1;
    const uint8_t header[2] = {uint8_t(n & 0xff), uint8_t(n >> 8)};
    const size_t cellCount = size_t(columns) * MAP_ROWS;
    bool ok = std::fwrite(header, 1, 2, f) == 2 && std::fwrite(cells, 1, cellCount, f) == cellCount;
    // The file is closed even after a failed write, and a failing close also makes the result 0.
    ok = (std::fclose(f) == 0) && ok;
    return ok ? 1 : 0;
}
