// The level statistics on one screen of map that has a bit of everything,
// and the built levels: no clouds or meadow grass where no sky is behind.
#include "testmap.h"
#include "world/levelstats.h"
#include "world/playstate.h"
#include "world/worlddraw.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

TEST(LevelStats, SurfaceUpperRowsMonstersAndSky)
{
    const std::vector<std::string> rows = {
        "ssss................",  // 0: a roof is no walking surface
        "ssss.........c......",  // 1: a cloud
        "ss..................",  // 2: rock under rock is no foothold
        "....l...............",
        "....l....B..........",  // 4: a lift marker
        "....l..........tt...",  // 5: a ledge high up
        "....l...............",
        "....l...............",
        "....l.t!............",  // 8: the lowest upper row; a bat
        "....l.............t.",  // 9: too low to count as upper
        "....l...............",
        "....lb.....M.......j",  // 11: blobba, the chicken (no monster), hopper
        "gggggggg...gggu%%ggg",  // 12: a pit, and a bobber asleep in a pool
        "GGGGGGGG...GGGsssGGG",
        "GGGGGGGG...GGGGGGGGG",
    };
    const std::vector<uint8_t> file = testmap::build(rows);
    const LevelStats s = measureLevel(file.data() + LEVEL_HEADER_SIZE, 20);

    EXPECT_EQ(s.columns, 20);
    std::array<int32_t, MAP_ROWS> surface{};
    surface[5] = 2;   // the ledge over the pool
    surface[8] = 1;
    surface[9] = 1;
    surface[12] = 12;
    surface[13] = 1;  // the pool floor under the bobber: water and spawn codes are open
    EXPECT_EQ(s.surfaceColumns, surface);
    EXPECT_EQ(s.pitColumns, 3);
    EXPECT_EQ(s.upperColumns, 5);  // ladder, row-8 ledge, lift, two ledge cells
    EXPECT_EQ(s.monsters, 4);
    EXPECT_EQ(s.skyTiles, 1);
    EXPECT_EQ(s.meadowTiles, 45);  // the grass and earth of the last three rows
}

// The cave, the forest and the castle have their own ground: a built level in
// front of any background but the sky places neither clouds nor meadow grass.
TEST(LevelStats, NoSkyNoCloudsNorMeadow)
{
    constexpr int32_t SKY_BACKGROUND = 1;
    int32_t checked = 0;
    for (int32_t lvl = 0; lvl <= LAST_LEVEL; lvl++) {
        if (backgroundNumber(lvl) == SKY_BACKGROUND)
            continue;
        char path[256];
        std::snprintf(path, sizeof path, "%s/generated/maps/level%02d.bin", GRUMOK_BINARY_DIR, int(lvl));
        std::ifstream in(path, std::ios::binary);
        if (!in)
            continue;
        const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const int32_t columns = levelFileColumns(file.data(), int32_t(file.size()));
        ASSERT_GT(columns, 0) << path;
        const LevelStats s = measureLevel(file.data() + LEVEL_HEADER_SIZE, columns);
        EXPECT_EQ(s.skyTiles, 0) << "level " << lvl;
        EXPECT_EQ(s.meadowTiles, 0) << "level " << lvl;
        checked++;
    }
    if (!checked)
        GTEST_SKIP() << "the levels are not built";
}

// The rules judge only the levels of the worlds, and each one on its own.
TEST(LevelStats, RulesOfTheWorldLevels)
{
    std::vector<std::string> flat(15, std::string(20, '.'));
    flat[12] = std::string(20, 'g');
    flat[13] = flat[14] = std::string(20, 'G');
    std::vector<std::string> good = flat;
    good[6] = "..........ttttt.....";  // ledges high up over most of the ground
    good[7] = "....tttttt..........";
    good[11] = "..b..........w......";
    struct Case {
        const std::vector<std::string>* rows;
        int32_t level;
        int32_t broken;
    } cases[] = {
        {&flat, 5, 3},    // one surface row, nothing up high, no monsters
        {&flat, 33, 3},
        {&flat, 4, 0},    // the first world, the boss arena and the title stand outside
        {&flat, 34, 0},
        {&flat, 0, 0},
        {&good, 5, 0},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> file = testmap::build(*c.rows);
        const LevelStats s = measureLevel(file.data() + LEVEL_HEADER_SIZE, 20);
        char why[256];
        EXPECT_EQ(levelRuleBreaks(c.level, &s, why, int32_t(sizeof why)), c.broken) << c.level << ": " << why;
    }
    EXPECT_EQ(worldOfLevel(5), 2);
    EXPECT_EQ(worldOfLevel(32), 8);
    EXPECT_EQ(worldOfLevel(33), 9);
    EXPECT_EQ(worldOfLevel(34), 0);
}
