// Tile animations: the cell each type writes on every update, the endings
// and their result bits, the restart rule and the full table.
#include "actors/actors.h"
#include "actorworld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// The animated cell: column 3, row 5.
constexpr int32_t AX = 48, AY = 80;

// Fifteen rows of twenty empty cells: every cell starts at 0, so the only non-zero cells are the
// ones an animation writes.
void loadEmpty()
{
    actorworld::load(std::vector<std::string>(15, std::string(20, '.')));
}

// Runs the animation to its end, collecting the cell after every update and
// the result of the last one.
std::vector<int32_t> play(int32_t type, int32_t* lastResult)
{
    std::vector<int32_t> cells;
    // On an empty table a fresh start returns 1 and takes slot 0, which is the slot the loop
    // watches.
    EXPECT_EQ(startAnim(AX, AY, type), 1);
    *lastResult = 0;
    // The cap of 100 updates stops the loop if an animation never ends; the EXPECT after the loop
    // then catches that case.
    for (int i = 0; i < 100 && actors.aos[0].active; i++) {
        *lastResult = updateAnims();
        // AX >> 4 and AY >> 4 give cell (3, 5), the same cell the other tests check.
        cells.push_back(testmap::cell(AX >> 4, AY >> 4));
    }
    EXPECT_FALSE(actors.aos[0].active);
    return cells;
}

// Expands (value, count) pairs: {{89, 4}, {69, 1}} becomes 89, 89, 89, 89, 69.
std::vector<int32_t> repeat(std::initializer_list<std::pair<int32_t, int>> runs)
{
    std::vector<int32_t> v;
    for (const auto& r : runs)
        v.insert(v.end(), size_t(r.second), r.first);
    return v;
}

TEST(Anims, EachTypeWritesItsSequenceAndEnds)
{
    struct Case {
        int32_t type;
        std::vector<int32_t> cells;
        int32_t result;
    };
    // The last value in each list is what the cell keeps after the ending update; BREAK, for
    // example, runs 4 × 8 + 9 = 41 updates and leaves 0. Only BOOST and WARP report a bit when
    // they end.
    const Case cases[] = {
        {ANIM_BREAK, repeat({{200, 8}, {201, 8}, {202, 8}, {203, 8}, {0, 9}}), 0},
        {ANIM_CRUMBLE, repeat({{180, 8}, {181, 8}, {182, 8}, {183, 8}, {0, 9}}), 0},
        {ANIM_SHINE, repeat({{80, 2}, {100, 2}, {120, 2}, {20, 3}}), 0},
        {ANIM_GATEWAY, repeat({{89, 4}, {69, 1}}), 0},
        {ANIM_CHECKPOINT, repeat({{17, 6}, {18, 6}, {19, 4}}), 0},
        {ANIM_PICKUP, {0}, 0},
        {ANIM_BOOST, repeat({{101, 4}, {81, 4}, {101, 4}, {81, 3}, {0, 1}}), ANIM_ENDED_BOOST},
        {ANIM_FOOD, repeat({{102, 4}, {82, 4}, {102, 4}, {82, 3}, {42, 1}}), 0},
        {ANIM_WARP, repeat({{104, 4}, {596, 4}, {104, 4}, {596, 4}, {104, 4}, {596, 4}, {104, 4}, {596, 3},
                            {104, 1}}),
         ANIM_ENDED_WARP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        loadEmpty();
        int32_t result = -1;
        EXPECT_EQ(play(c.type, &result), c.cells);
        EXPECT_EQ(result, c.result);
    }
}

// An empty table returns 0. BOOST takes 4 + 4 + 4 + 3 + 1 = 16 updates, so its bit appears at
// index 15; WARP takes 4 × 7 + 3 + 1 = 32, so its bit appears at index 31. Every other update
// returns 0 even while both are running.
TEST(Anims, ResultBitsComeOnlyFromTheEndingUpdate)
{
    loadEmpty();
    EXPECT_EQ(updateAnims(), 0);
    startAnim(0, 0, ANIM_WARP);
    startAnim(16, 0, ANIM_BOOST);
    std::vector<int32_t> results;
    for (int i = 0; i < 32; i++)
        results.push_back(updateAnims());
    std::vector<int32_t> expected(32, 0);
    expected[15] = ANIM_ENDED_BOOST;
    expected[31] = ANIM_ENDED_WARP;
    EXPECT_EQ(results, expected);
}

TEST(Anims, ARestartAtTheSameCellIsSilentAndDelaysTheEnding)
{
    loadEmpty();
    EXPECT_EQ(startAnim(AX, AY, ANIM_FOOD), 1);
    for (int i = 0; i < 10; i++)
        updateAnims();
    // A restart returns 0 and sets ticks back to 0, so FOOD needs all 16 of its updates again from
    // this point.
    EXPECT_EQ(startAnim(AX, AY, ANIM_FOOD), 0);
    EXPECT_EQ(actors.aos[0].ticks, 0);
    for (int i = 0; i < 15; i++)
        updateAnims();
    EXPECT_TRUE(actors.aos[0].active);
    // This is the sixteenth update after the restart; FOOD ends on it and leaves tile 42.
    updateAnims();
    EXPECT_FALSE(actors.aos[0].active);
    EXPECT_EQ(testmap::cell(3, 5), 42);

    // A restart takes the new type whatever the old one was.
    startAnim(AX, AY, ANIM_CHECKPOINT);
    EXPECT_EQ(isAnimStarted(AX, AY, ANIM_CHECKPOINT), 1);
    // The restart replaces CHECKPOINT with PICKUP, and isAnimStarted only matches when both the
    // position and the type match.
    EXPECT_EQ(startAnim(AX, AY, ANIM_PICKUP), 0);
    EXPECT_EQ(isAnimStarted(AX, AY, ANIM_CHECKPOINT), 0);
    EXPECT_EQ(isAnimStarted(AX, AY, ANIM_PICKUP), 1);
    EXPECT_EQ(isAnimStarted(AX + 16, AY, ANIM_PICKUP), 0);
}

TEST(Anims, TheTableHoldsSixteen)
{
    loadEmpty();
    // Fills every slot along row 0 with a different cell in each.
    for (int i = 0; i < MAX_ANIMS; i++)
        ASSERT_EQ(startAnim(i * 16, 0, ANIM_SHINE), 1);
    // A new cell is refused when the table is full, and the loop below checks that no slot was
    // given y 16.
    EXPECT_EQ(startAnim(0, 16, ANIM_SHINE), 0);
    for (const Anim& a : actors.aos)
        EXPECT_NE(a.y, 16);
    // A restart needs no free slot: it returns 0 and changes the type of the slot already holding
    // that cell.
    EXPECT_EQ(startAnim(5 * 16, 0, ANIM_BREAK), 0);  // a restart still works when full
    EXPECT_EQ(actors.aos[5].type, ANIM_BREAK);
    // SHINE lasts 2 + 2 + 2 + 3 = 9 updates, so all the shines end here, while the 41-update BREAK
    // in slot 5 keeps running.
    for (int i = 0; i < 9; i++)
        updateAnims();
    EXPECT_EQ(startAnim(0, 16, ANIM_SHINE), 1);  // the shines are over; slot 0 is free
    EXPECT_EQ(actors.aos[0].y, 16);
}

TEST(Anims, OutsideTheMapTheyRunWithoutWriting)
{
    loadEmpty();
    // The first column past the right edge; the next two starts are one cell left of x 0 and one
    // row below the fifteenth row.
    const int32_t width = levelMap.mapLength * 16;
    startAnim(width, 0, ANIM_BOOST);
    startAnim(-16, 0, ANIM_SHINE);
    startAnim(0, 240, ANIM_SHINE);
    int32_t result = 0;
    for (int i = 0; i < 16; i++)
        result |= updateAnims();
    // The off-map BOOST still runs its full 16 updates and reports its ending bit.
    EXPECT_EQ(result, ANIM_ENDED_BOOST);
    for (const Anim& a : actors.aos)
        EXPECT_FALSE(a.active);
    for (int32_t c = 0; c < levelMap.mapLength; c++)
        for (int32_t r = 0; r < 15; r++)
            ASSERT_EQ(testmap::cell(c, r), 0);
}

// The third surprise block: the first draw decides between a life (< 7), a
// monster (> 92) and food; the next draw picks the monster or the food.
TEST(Anims, TheSurpriseBlockOpensOnAFixedSeed)
{
    enum Outcome { LIFE, MONSTER, FOOD };
    // Repeats the first draw the block is expected to make: with r = rand() & 127, r = 5 gives a
    // life, r = 100 a monster and r = 50 food.
    auto classify = [](unsigned seed) {
        std::srand(seed);
        const int r = std::rand() & 127;
        return r < 7 ? LIFE : (r > 92 ? MONSTER : FOOD);
    };
    for (Outcome want : {LIFE, MONSTER, FOOD}) {
        // Counts up from seed 1 to the first seed that gives the wanted outcome; second is the
        // draw that comes straight after it.
        unsigned seed = 1;
        while (classify(seed) != want)
            seed++;
        std::srand(seed);
        std::rand();
        const int second = std::rand();

        for (bool fullTable : {false, true}) {
            SCOPED_TRACE(std::to_string(want) + (fullTable ? " full" : ""));
            loadEmpty();
            // Bats at (0, 0) fill every slot, so in the monster outcome there is no room left to
            // spawn.
            if (fullTable)
                for (int i = 0; i < MAX_MONSTERS; i++)
                    startMonster(0, 0, MONSTER_BAT);
            startAnim(AX, AY, ANIM_SURPRISE);
            // Fifteen updates bring the block to its last frame before it opens, which shows tile
            // 83.
            for (int i = 0; i < 15; i++)
                updateAnims();
            EXPECT_EQ(testmap::cell(3, 5), 83);
            // Reseeding just before the opening update makes that update draw exactly the numbers
            // classify drew.
            std::srand(seed);
            EXPECT_EQ(updateAnims(), 0);
            EXPECT_FALSE(actors.aos[0].active);
            const int32_t cell = testmap::cell(3, 5);
            int spawned = 0;
            for (const Monster& m : actors.monst)
                spawned += m.active && m.x == AX && m.y == AY;
            switch (want) {
            case LIFE:
                EXPECT_EQ(cell, 26);
                break;
            case FOOD:
                // The food tile is 41 or 42, chosen by the low bit of the second draw.
                EXPECT_EQ(cell, 41 + (second & 1));
                break;
            case MONSTER:
                EXPECT_EQ(cell, 0);
                EXPECT_EQ(spawned, fullTable ? 0 : 1);
                if (!fullTable) {
                    // load cleared the table, so the spawned monster is in slot 0, and its type is
                    // taken from newMonsters using the low two bits of the second draw.
                    EXPECT_EQ(actors.monst[0].type, newMonsters[size_t(second & 3)]);
                }
                break;
            }
            // Only the monster outcome on a free table spawns anything; with a full table the cell
            // still empties to 0, but nothing appears.
            if (want != MONSTER || fullTable) {
                EXPECT_EQ(spawned, 0);
            }
        }
    }
}

}  // namespace
