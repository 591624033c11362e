// The tile class and plane tables and the collision queries over mapData.
#include "world/collision.h"

#include "resources/levelfile.h"
#include "resources/tiles.h"
#include "world/levelmap.h"

#include <cstddef>

namespace {

// Every code starts as CLASS_PASSABLE, the inclusive ranges become solid, and then 87, 105 and 140
// become lethal and 108 a ladder. Codes 240 to 279 stay passable in the table, but isSolidBlock
// treats them as solid through LAST_CLASSED_CODE.
constexpr std::array<int32_t, NUM_TILE_CODES> makeTypes()
{
    std::array<int32_t, NUM_TILE_CODES> t{};
    constexpr int32_t solidRanges[][2] = {
        {20, 23}, {40, 40}, {43, 44}, {63, 64}, {66, 66}, {69, 76}, {80, 83}, {86, 86},
        {90, 91}, {95, 96}, {100, 103}, {110, 111}, {115, 116}, {120, 120}, {130, 139},
        {151, 159}, {171, 181}, {191, 199},
    };
    for (const auto& r : solidRanges)
        for (int32_t c = r[0]; c <= r[1]; c++)
            t[size_t(c)] = CLASS_SOLID;
    t[87] = CLASS_LETHAL;
    t[105] = CLASS_LETHAL;
    t[140] = CLASS_LETHAL;
    t[108] = CLASS_LADDER;
    return t;
}

// Only the listed codes are drawn in front (plane 1); every other code stays at 0.
constexpr std::array<int32_t, NUM_TILE_CODES> makePlans()
{
    std::array<int32_t, NUM_TILE_CODES> p{};
    constexpr int32_t front[] = {60, 61, 62, 92, 93, 94, 97, 98, 99, 106, 107, 109, 112,
                                 113, 114, 117, 118, 119, 128, 129, 148, 149, 204, 205, 224, 225};
    for (int32_t c : front)
        p[size_t(c)] = 1;
    return p;
}

bool insideMap(int32_t x, int32_t y)
{
    // Rows 0 to 239 are the 15 rows of 16 pixels.
    return x >= 0 && x < levelMap.mapLength * 16 && y >= 0 && y <= 239;
}

int32_t codeAt(int32_t x, int32_t y)
{
    // Cells are stored column by column. x = 40, y = 20 is column 2, row 1, so index 2*15 + 1 =
    // 31. Callers check bounds first.
    return levelMap.mapData[(x >> 4) * MAP_ROWS + (y >> 4)].code;
}

// Class of a code that the queries look up; codes above 239 never count as lethal or ladder.
int32_t lowClass(int32_t code)
{
    // The unsigned cast also sends negative codes to -1.
    return uint32_t(code) <= LAST_CLASSED_CODE ? block_type[size_t(code)] : -1;
}

}  // namespace

const std::array<int32_t, NUM_TILE_CODES> block_type = makeTypes();
const std::array<int32_t, NUM_TILE_CODES> block_plan = makePlans();

int32_t getBlockAtPos(int32_t x, int32_t y)
{
    return insideMap(x, y) ? codeAt(x, y) : 0;
}

int32_t isSolidBlock(int32_t code, int32_t ladderSolid)
{
    // A negative code wraps to a large unsigned value, so it is solid too.
    if (uint32_t(code) > LAST_CLASSED_CODE)
        return 1;
    const int32_t cls = block_type[size_t(code)];
    if (cls == CLASS_SOLID)
        return 1;
    if (cls == CLASS_LADDER)
        return ladderSolid != 0;
    return 0;
}

int32_t isSolidPos(int32_t x, int32_t y, int32_t ladderSolid)
{
    // Past the left or right edge is a wall, so nothing walks off sideways. Below row 14 is open,
    // so actors can fall out. A y above the map is clamped to the top row.
    if (x < 0 || x >= levelMap.mapLength * 16)
        return 1;
    if (y > 239)
        return 0;
    if (y < 0)
        y = 0;
    return isSolidBlock(codeAt(x, y), ladderSolid);
}

int32_t isLeathalPos(int32_t x, int32_t y)
{
    return insideMap(x, y) && lowClass(codeAt(x, y)) == CLASS_LETHAL;
}

int32_t isLadderBlock(int32_t x, int32_t y)
{
    return insideMap(x, y) && lowClass(codeAt(x, y)) == CLASS_LADDER;
}

void setBlock(int32_t column, int32_t row, int32_t code)
{
    // Cells outside the map are ignored, and the cell's variant is left as it was.
    if (row >= 0 && row < MAP_ROWS && column >= 0 && column < levelMap.mapLength)
        levelMap.mapData[column * MAP_ROWS + row].code = code;
}
