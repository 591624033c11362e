// Loading a level: the two passes over the cells, the start position, the end
// marker, platforms, the warm-up of the scanner, and damaged files.
#include "actors/actors.h"
#include "actors/monsters.h"
#include "actors/platforms.h"
#include "testmap.h"
#include "world/levelmap.h"
#include "world/playstate.h"
#include "world/scroll.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string GROUND(40, '#');
const std::string AIR(40, '.');

class LevelLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        play.level = 1;
        play.cheatStruct = CheatStruct{};
        setStart(16, 100, 0);
        killMonsters();
        actors.pcount = 0;
    }
};

int activeMonsters()
{
    int n = 0;
    for (const Monster& m : actors.monst)
        n += m.active;
    return n;
}

}  // namespace

TEST_F(LevelLoad, StartMarkersLastOneWinsAndAllAreEmptied)
{
    std::string top = AIR, bottom = AIR;
    top[3] = 'A';
    bottom[7] = 'A';  // column 7 comes later in file order than column 3
    testmap::load({top, bottom, GROUND});
    EXPECT_EQ(levelMap.startx, 7 * 16);
    EXPECT_EQ(levelMap.starty, 13 * 16);
    EXPECT_EQ(testmap::cell(3, 12), 0);
    EXPECT_EQ(testmap::cell(7, 13), 0);
    EXPECT_EQ(levelMap.loaded, 1);

    // Same column: the lower row wins.
    std::string a = AIR, b = AIR;
    a[5] = 'A';
    b[5] = 'A';
    testmap::load({a, b, GROUND});
    EXPECT_EQ(levelMap.starty, 13 * 16);

    // Locked by a checkpoint: neither marker is used, both are emptied.
    setStart(48, 32, 1);
    testmap::load({top, bottom, GROUND});
    EXPECT_EQ(levelMap.startx, 48);
    EXPECT_EQ(levelMap.starty, 32);
    EXPECT_EQ(testmap::cell(7, 13), 0);
}

TEST_F(LevelLoad, NoStartMarkerKeepsThePreviousStart)
{
    testmap::load({AIR, GROUND});
    EXPECT_EQ(levelMap.startx, 16);
    EXPECT_EQ(levelMap.starty, 100);
    EXPECT_EQ(levelMap.endx, -1);
}

TEST_F(LevelLoad, EndMarkerAndPlatformsAreTakenOutOfTheMap)
{
    std::string row = AIR;
    row[10] = 'O';
    row[20] = 'O';
    row[4] = 'B';
    testmap::load({row, GROUND});
    EXPECT_EQ(levelMap.endx, 20 * 16);
    EXPECT_EQ(testmap::cell(20, 13), 0);
    ASSERT_EQ(actors.pcount, 1);
    const Platform& p = actors.platforms[0];
    EXPECT_EQ(p.x, 64);
    EXPECT_EQ(p.y, 13 * 16);
    EXPECT_EQ(p.dy, 1);
    EXPECT_EQ(p.blink, 0);
    EXPECT_EQ(testmap::cell(4, 13), 0);
}

TEST_F(LevelLoad, SixtyFifthPlatformAndLaterMarkersStayInTheMap)
{
    std::vector<std::string> rows(15, std::string(80, '.'));
    // 65 platform markers in file order, then an end marker further right.
    for (int i = 0; i < 65; i++)
        rows[size_t(i % 5)][size_t(i / 5)] = 'B';
    rows[14][79] = 'O';
    testmap::load(rows);
    EXPECT_EQ(actors.pcount, MAX_PLATFORMS);
    EXPECT_EQ(testmap::cell(12, 4), 66);  // the 65th marker: column 12, row 4
    EXPECT_EQ(testmap::cell(79, 14), 79);
    EXPECT_EQ(levelMap.endx, -1);
}

TEST_F(LevelLoad, NoDeadlyTilesTurnsLethalCodesIntoBlocks)
{
    std::string row = AIR;
    row[2] = 'i';
    row[3] = 'W';
    row[4] = 'u';
    play.cheatStruct.noDeadlyTiles = 1;
    testmap::load({row, GROUND}, {{'W', TILE_SCANNED_LETHAL}});
    EXPECT_EQ(testmap::cell(2, 13), TILE_SHINY);
    EXPECT_EQ(testmap::cell(3, 13), TILE_SHINY);
    EXPECT_EQ(testmap::cell(4, 13), TILE_SHINY);
    EXPECT_EQ(activeMonsters(), 0);  // no bobber

    play.cheatStruct.noDeadlyTiles = 0;
    testmap::load({row, GROUND}, {{'W', TILE_SCANNED_LETHAL}});
    EXPECT_EQ(testmap::cell(2, 13), TILE_TRAP);
    EXPECT_EQ(testmap::cell(3, 13), TILE_PLATFORM_ALT);  // scanned while the view opened
    EXPECT_EQ(testmap::cell(4, 13), TILE_WATER_LEFT);    // bobber released
}

TEST_F(LevelLoad, VariantsAndHighBytes)
{
    std::string row = AIR;
    row[6] = 'H';
    testmap::load({row, GROUND}, {{'H', 250}});
    EXPECT_EQ(testmap::cell(6, 13), 250);
    for (int32_t i = 0; i < levelMap.mapLength * MAP_ROWS; i++) {
        EXPECT_GE(levelMap.mapData[i].variant, 0);
        EXPECT_LE(levelMap.mapData[i].variant, 31);
    }
}

TEST_F(LevelLoad, StartOnAnUntakenCheckpointMarksItTaken)
{
    std::string row = AIR;
    row[9] = 'k';
    testmap::load({row, GROUND});
    EXPECT_EQ(testmap::cell(9, 13), TILE_CHECKPOINT);
    setStart(9 * 16, 13 * 16, 1);
    testmap::load({row, GROUND});
    EXPECT_EQ(testmap::cell(9, 13), TILE_CHECKPOINT_TAKEN);
}

TEST_F(LevelLoad, ViewOpensAtTheStartAndTheScannerWarmsUp)
{
    // Start at column 30: s = 464, the view ends at step 464 (the map allows 960 - 320).
    std::string row(60, '.');
    row[30] = 'A';
    row[20] = 'M';  // x 320: inside s - 160 .. s + 32, scanned with spawn flag 0
    row[40] = 'M';  // x 640: inside s + 48 .. s + 320, a chicken
    row[18] = '!';  // x 288: left of the warm-up, stays in the map
    row[50] = '!';  // x 800 = s + 336: reached by the last pixel of the opening scroll
    row[51] = '!';  // x 816: not yet
    testmap::load({row, std::string(60, '#')});
    EXPECT_EQ(camera.step, 464);
    EXPECT_EQ(testmap::cell(20, 13), 0);
    EXPECT_EQ(testmap::cell(40, 13), 0);
    EXPECT_EQ(testmap::cell(18, 13), 33);
    EXPECT_EQ(testmap::cell(50, 13), 0);
    EXPECT_EQ(testmap::cell(51, 13), 33);
    EXPECT_EQ(activeMonsters(), 2);  // the chicken at 640 and the bat at 800

    // A start near the right end stops the view at the map's end.
    row = std::string(30, '.');
    row[29] = 'A';
    testmap::load({row, std::string(30, '#')});
    EXPECT_EQ(camera.step, 30 * 16 - 320);
}

TEST_F(LevelLoad, HeaderSizes)
{
    // Header 0: one column.
    std::vector<uint8_t> one(2 + 15, 0);
    loadLevelBuffer(one.data(), int32_t(one.size()), "one");
    EXPECT_EQ(levelMap.mapLength, 1);

    // Header 0xFFFF: 65536 columns.
    std::vector<uint8_t> wide(size_t(levelFileSize(65536)), 0);
    wide[0] = 0xff;
    wide[1] = 0xff;
    loadLevelBuffer(wide.data(), int32_t(wide.size()), "wide");
    EXPECT_EQ(levelMap.mapLength, 65536);

    // Bytes after the last cell are ignored.
    std::vector<uint8_t> longer = testmap::build({AIR, GROUND});
    longer.resize(longer.size() + 7, 0xAA);
    loadLevelBuffer(longer.data(), int32_t(longer.size()), "longer");
    EXPECT_EQ(levelMap.mapLength, 40);
}

TEST(LevelLoadDeath, ShortOrMissingFilesEndTheProgram)
{
    std::vector<uint8_t> file = testmap::build({AIR, GROUND});
    file.pop_back();
    EXPECT_EXIT(loadLevelBuffer(file.data(), int32_t(file.size()), "short"),
                ::testing::ExitedWithCode(1), "");
    const uint8_t oneByte[1] = {0};
    EXPECT_EXIT(loadLevelBuffer(oneByte, 1, "tiny"), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(loadLevel("no-such-level"), ::testing::ExitedWithCode(1), "");
}

TEST(LevelFile, WrittenFileReadsBack)
{
    std::vector<uint8_t> cells(size_t(21) * MAP_ROWS);
    for (size_t i = 0; i < cells.size(); i++)
        cells[i] = uint8_t(i * 7);
    ASSERT_EQ(writeLevelFile("levelfile_roundtrip.bin", cells.data(), 21), 1);
    FILE* f = std::fopen("levelfile_roundtrip.bin", "rb");
    ASSERT_NE(f, nullptr);
    std::vector<uint8_t> data(1000);
    const int32_t size = int32_t(std::fread(data.data(), 1, data.size(), f));
    std::fclose(f);
    EXPECT_EQ(size, levelFileSize(21));
    ASSERT_EQ(levelFileColumns(data.data(), size), 21);
    EXPECT_TRUE(std::equal(cells.begin(), cells.end(), data.begin() + LEVEL_HEADER_SIZE));
    EXPECT_EQ(levelFileColumns(data.data(), size - 1), 0);
    EXPECT_EQ(writeLevelFile("levelfile_bad.bin", cells.data(), 0), 0);
}
