// The tile class tables and the collision queries with their edge rules.
#include "world/collision.h"
#include "world/levelmap.h"
#include "testmap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts the entries of a tile table that equal value.
int countOf(const std::array<int32_t, NUM_TILE_CODES>& table, int32_t value)
{
    int n = 0;
    for (int32_t v : table)
        n += v == value;
    return n;
}

// A 20-column map: a ladder, a trap, a block 250 and ordinary ground.
void loadQueryMap()
{
    setStart(16, 100, 1);
    // The three rows become map rows 12 to 14. The ladder is in column 0, rows 12 and 13; the trap
    // is at column 2, row 13; and code 250 is at column 19, row 12.
    testmap::load({
        "l..................H",
        "l.i.................",
        "####################",
    }, {{'H', 250}});
}

struct Query {
    const char* what;
    int32_t x, y;
    int32_t expected;
};

}  // namespace

TEST(TileClasses, TablesHoldTheListedCodes)
{
    EXPECT_EQ(countOf(block_type, CLASS_SOLID), 75);
    EXPECT_EQ(countOf(block_type, CLASS_LETHAL), 3);
    EXPECT_EQ(countOf(block_type, CLASS_LADDER), 1);
    EXPECT_EQ(countOf(block_plan, 1), 26);
    for (int32_t code : {20, 23, 40, 66, 69, 76, 86, 120, 139, 151, 181, 199})
        EXPECT_EQ(block_type[size_t(code)], CLASS_SOLID) << code;
    for (int32_t code : {0, 19, 24, 41, 42, 58, 84, 88, 140 + 1, 150, 170, 182, 190, 200, 239})
        EXPECT_NE(block_type[size_t(code)], CLASS_SOLID) << code;
    EXPECT_EQ(block_plan[60], 1);
    EXPECT_EQ(block_plan[225], 1);
    // 596 & 511 is 84, so code 596 must share the plan entry of 84.
    EXPECT_EQ(block_plan[596 & 511], block_plan[84]);
}

TEST(TileClasses, IsSolidBlock)
{
    // The second argument decides for some codes: 108 counts as solid only with 1, and a negative
    // code counts as solid.
    EXPECT_EQ(isSolidBlock(108, 0), 0);
    EXPECT_EQ(isSolidBlock(108, 1), 1);
    EXPECT_EQ(isSolidBlock(245, 0), 1);
    EXPECT_EQ(isSolidBlock(596, 0), 1);
    EXPECT_EQ(isSolidBlock(-1, 0), 1);
    EXPECT_EQ(isSolidBlock(20, 0), 1);
    EXPECT_EQ(isSolidBlock(105, 1), 0);
    EXPECT_EQ(isSolidBlock(0, 1), 0);
}

TEST(CollisionQueries, EdgeRules)
{
    loadQueryMap();
    // With 20 columns this is 320, the first x past the map.
    const int32_t right = levelMap.mapLength * 16;
    const Query solid[] = {
        {"left wall", -1, 100, 1},
        {"right wall", right, 100, 1},
        {"below the map", 20, 240, 0},
        {"above the map reads row 0", 20, -5, 0},
        {"above the ladder column reads row 0", 3, -5, 0},
        {"ground", 20, 14 * 16, 1},
        {"block 250", right - 1, 12 * 16, 1},
        {"air", 40, 100, 0},
    };
    for (const Query& q : solid)
        EXPECT_EQ(isSolidPos(q.x, q.y, 0), q.expected) << q.what;
    // 3, 192 is the ladder in column 0, row 12: solid with flag 1, open with flag 0.
    EXPECT_EQ(isSolidPos(3, -5, 1), 0);  // row 0 is empty in this map
    EXPECT_EQ(isSolidPos(3, 12 * 16, 1), 1);
    EXPECT_EQ(isSolidPos(3, 12 * 16, 0), 0);

    // 37, 223 is inside the trap cell at column 2, row 13, on its last pixel row.
    const Query lethal[] = {
        {"trap", 2 * 16 + 5, 13 * 16 + 15, 1},
        {"below the map", 2 * 16 + 5, 240, 0},
        {"above the map", 2 * 16 + 5, -1, 0},
        {"block 250 is solid, not lethal", right - 1, 12 * 16, 0},
        {"left of the map", -1, 13 * 16, 0},
    };
    for (const Query& q : lethal)
        EXPECT_EQ(isLeathalPos(q.x, q.y), q.expected) << q.what;

    EXPECT_EQ(isLadderBlock(0, 12 * 16), 1);
    EXPECT_EQ(isLadderBlock(0, 13 * 16 + 15), 1);
    EXPECT_EQ(isLadderBlock(-1, 12 * 16), 0);
    EXPECT_EQ(isLadderBlock(0, 240), 0);

    EXPECT_EQ(getBlockAtPos(right - 1, 12 * 16), 250);
    EXPECT_EQ(getBlockAtPos(right, 12 * 16), 0);
    EXPECT_EQ(getBlockAtPos(5, -1), 0);
    EXPECT_EQ(getBlockAtPos(5, 240), 0);
}

TEST(CollisionQueries, SetBlockStaysInsideTheMapAndKeepsTheVariant)
{
    loadQueryMap();
    // Cells are stored column by column, MAP_ROWS per column.
    const int32_t variant = levelMap.mapData[5 * MAP_ROWS + 3].variant;
    setBlock(5, 3, 596);
    EXPECT_EQ(testmap::cell(5, 3), 596);
    EXPECT_EQ(levelMap.mapData[5 * MAP_ROWS + 3].variant, variant);
    EXPECT_EQ(isSolidPos(5 * 16, 3 * 16, 0), 1);
    // Out of range: nothing changes, nothing is written past the map.
    setBlock(5, 15, 20);
    setBlock(-1, 3, 20);
    setBlock(levelMap.mapLength, 0, 20);
    // Cell 6, 0 is index 6 × 15 = 90, exactly where column 5, row 15 would be written.
    EXPECT_EQ(testmap::cell(6, 0), 0);
    EXPECT_EQ(testmap::cell(0, 0), 0);
}
