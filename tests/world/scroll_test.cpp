// The scroll window's limits and the tile scanner's spawn table.
#include "actors/actors.h"
#include "actors/monsters.h"
#include "testmap.h"
#include "world/collision.h"
#include "world/levelmap.h"
#include "world/playstate.h"
#include "world/scroll.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Scroll : public ::testing::Test {
protected:
    void SetUp() override
    {
        play.level = 1;
        play.cheatStruct = CheatStruct{};
        setStart(16, 100, 1);
        killMonsters();
    }
};

int activeMonsters()
{
    int n = 0;
    for (const Monster& m : actors.monst)
        n += m.active;
    return n;
}

// An empty 40-column map whose column 30 (beyond the opening view and its
// scans) then receives one code.
void loadWithCodeAt30(int32_t code, int32_t row)
{
    testmap::load(std::vector<std::string>(15, std::string(40, '.')));
    setBlock(30, row, code);
}

}  // namespace

TEST_F(Scroll, ScanTable)
{
    struct Case {
        int32_t code, monsterType, after;
    };
    const Case cases[] = {
        {9, 1, 0}, {13, 2, 0}, {33, 3, 0}, {53, 5, 162}, {67, 6, 0}, {121, 6, 0},
        {77, 7, 0}, {79, 7, 0}, {78, 11, 0}, {87, 0, 86}, {140, 9, 162}, {210, 8, 0},
        {20, 0, 20}, {41, 0, 41}, {162, 0, 162},
    };
    for (const Case& c : cases) {
        killMonsters();
        loadWithCodeAt30(c.code, 6);
        ASSERT_EQ(activeMonsters(), 0) << c.code;
        tileScan(30 * 16 + 9, 1);
        EXPECT_EQ(testmap::cell(30, 6), c.after) << c.code;
        if (c.monsterType) {
            ASSERT_EQ(activeMonsters(), 1) << c.code;
            EXPECT_EQ(actors.monst[0].type, c.monsterType) << c.code;
            EXPECT_EQ(actors.monst[0].x, 480) << c.code;
            EXPECT_EQ(actors.monst[0].y, 96) << c.code;
        } else {
            EXPECT_EQ(activeMonsters(), 0) << c.code;
        }
        // A second scan finds nothing more.
        tileScan(30 * 16, 1);
        EXPECT_EQ(activeMonsters(), c.monsterType ? 1 : 0) << c.code;
    }
}

TEST_F(Scroll, ChickenMarkersNeedTheSpawnFlagAndTheLastLevelHasNoChickens)
{
    for (int32_t code : {77, 78, 79}) {
        killMonsters();
        loadWithCodeAt30(code, 3);
        tileScan(30 * 16, 0);
        EXPECT_EQ(testmap::cell(30, 3), 0);
        EXPECT_EQ(activeMonsters(), 0);
    }
    play.level = LAST_LEVEL;
    loadWithCodeAt30(77, 3);
    tileScan(30 * 16, 1);
    EXPECT_EQ(testmap::cell(30, 3), 0);
    EXPECT_EQ(activeMonsters(), 0);
}

TEST_F(Scroll, FullMonsterTableStillConsumesTheMarkers)
{
    for (Monster& m : actors.monst)
        m.active = 1;
    std::vector<std::string> rows(15, std::string(40, '.'));
    rows[2][30] = '!';
    rows[5][30] = '5';
    rows[9][30] = 'C';
    testmap::load(rows);
    tileScan(30 * 16, 1);
    EXPECT_EQ(testmap::cell(30, 2), 0);
    EXPECT_EQ(testmap::cell(30, 5), 162);
    EXPECT_EQ(testmap::cell(30, 9), 0);
}

TEST_F(Scroll, ScanOutsideTheMapDoesNothing)
{
    loadWithCodeAt30(33, 0);
    tileScan(-1, 1);
    tileScan(levelMap.mapLength * 16, 1);
    EXPECT_EQ(activeMonsters(), 0);
}

TEST_F(Scroll, Limits)
{
    // Exactly one screen wide: never scrolls, nothing scanned.
    std::vector<std::string> narrow(15, std::string(20, '.'));
    narrow[4][19] = '!';
    testmap::load(narrow);
    EXPECT_EQ(camera.step, 0);
    moveForward(100);
    EXPECT_EQ(camera.step, 0);
    EXPECT_EQ(activeMonsters(), 1);  // the warm-up scanned x 48 .. 320, column 19 included
    moveBackward(5);
    EXPECT_EQ(camera.step, 0);

    std::vector<std::string> rows(15, std::string(40, '.'));
    testmap::load(rows);
    moveForward(1000);
    EXPECT_EQ(camera.step, 40 * 16 - 320);
    moveBackward(1000);
    EXPECT_EQ(camera.step, 0);
}

TEST_F(Scroll, ForwardAndBackwardScanColumns)
{
    testmap::load(std::vector<std::string>(15, std::string(60, '.')));
    ASSERT_EQ(camera.step, 0);
    setBlock(30, 7, 77);  // x 480
    setBlock(20, 7, 77);  // x 320, behind the view once it has moved on
    setBlock(50, 7, 33);  // x 800
    // Forward: the column at step + 336 is scanned with spawn flag 1.
    moveForward(143);
    EXPECT_EQ(testmap::cell(30, 7), 77);
    moveForward(1);
    EXPECT_EQ(testmap::cell(30, 7), 0);
    EXPECT_EQ(activeMonsters(), 1);

    // Backward: the column at step - 16 is scanned with spawn flag 0.
    killMonsters();
    camera.step = 400;
    moveBackward(48);  // step 352 scanned x 336, column 21
    EXPECT_EQ(testmap::cell(20, 7), 77);
    moveBackward(1);  // step 351 scans x 335, column 20
    EXPECT_EQ(testmap::cell(20, 7), 0);
    EXPECT_EQ(activeMonsters(), 0);
    moveForward(300);
    EXPECT_EQ(activeMonsters(), 1);  // only the bat at 800
    EXPECT_EQ(actors.monst[0].type, 3);
}
