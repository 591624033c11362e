// Moving platforms: where they turn, which falling hero they catch, and the
// hero crushed between a descending platform and the ground.
#include "actors/actors.h"
#include "actorworld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using actorworld::heroAt;

std::vector<std::string> emptyRows()
{
    return std::vector<std::string>(15, std::string(20, '.'));
}

void setPlatforms(std::initializer_list<Platform> list)
{
    actors.pcount = 0;
    for (const Platform& p : list)
        actors.platforms[size_t(actors.pcount++)] = p;
}

TEST(Platforms, TurnAtTheTopAndBottomRowsAndAtAnyCellThatIsNotEmpty)
{
    struct Case {
        char obstacle;  // placed in rows 2 and 10 of the platform's column; '.' for none
        int32_t lo, hi;
    };
    // Solid, ladder and lethal cells all stop a platform; in an open column it
    // travels between y 0 and 224 without looking at the map.
    for (const Case& c : {Case{'.', 0, 224}, Case{'#', 48, 144}, Case{'l', 48, 144}, Case{'i', 48, 144}}) {
        SCOPED_TRACE(c.obstacle);
        std::vector<std::string> rows = emptyRows();
        rows[2][5] = c.obstacle;
        rows[10][5] = c.obstacle;
        actorworld::load(rows);
        setPlatforms({{80, 64, -1, 0}});
        Figure fig = heroAt(300, 0);
        int32_t lo = 64, hi = 64;
        for (int i = 0; i < 600; i++) {
            updatePlatforms(&fig);
            ASSERT_EQ(std::abs(actors.platforms[0].dy), 1);
            lo = std::min(lo, actors.platforms[0].y);
            hi = std::max(hi, actors.platforms[0].y);
        }
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(hi, c.hi);
        EXPECT_EQ(actors.platforms[0].x, 80);
    }
}

TEST(Platforms, AMarkerOnASolidCellSinksIntoIt)
{
    std::vector<std::string> rows = emptyRows();
    rows[6][5] = 'B';
    rows[7][5] = '#';
    rows[8][5] = '#';
    actorworld::load(rows);
    ASSERT_EQ(actors.pcount, 1);
    ASSERT_EQ(actors.platforms[0].y, 96);
    Figure fig = heroAt(300, 0);
    for (int i = 0; i < 16; i++)
        updatePlatforms(&fig);
    EXPECT_EQ(actors.platforms[0].y, 112);  // first test after a full cell, one cell further on
    EXPECT_EQ(actors.platforms[0].dy, -1);
}

TEST(Platforms, AFallingHeroIsCaughtWithinAQuarterOfHisSpeed)
{
    struct Case {
        int32_t fx, fy, vy;
        bool rides;
    };
    // The platform moves from y 96 to 97: a hero on it would stand at 81.
    const Case cases[] = {
        {80, 81, 3, true},  {80, 80, 3, false}, {80, 82, 3, false}, {80, 78, 12, true}, {80, 84, 12, true},
        {80, 77, 12, false}, {80, 85, 12, false}, {80, 81, 0, false}, {80, 81, -4, false},
        {69, 81, 4, true},  {68, 81, 4, false}, {92, 81, 4, true},  {93, 81, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fx) + "," + std::to_string(c.fy) + " vy " + std::to_string(c.vy));
        actorworld::load(emptyRows());
        setPlatforms({{80, 96, 1, 0}});
        Figure fig = heroAt(c.fx, c.fy);
        fig.vy = c.vy;
        fig.platformIndex = 7;
        updatePlatforms(&fig);
        EXPECT_EQ(fig.platformIndex, c.rides ? 0 : -1);
        EXPECT_EQ(fig.deathKind, 0);
    }
}

TEST(Platforms, TheLastMatchingPlatformCarriesTheHero)
{
    actorworld::load(emptyRows());
    setPlatforms({{64, 96, 1, 0}, {200, 30, 1, 0}, {80, 96, 1, 0}, {96, 150, 1, 0}});
    Figure fig = heroAt(72, 81);
    fig.vy = 4;
    updatePlatforms(&fig);
    EXPECT_EQ(fig.platformIndex, 2);

    // Without platforms only the reset is left.
    actors.pcount = 0;
    updatePlatforms(&fig);
    EXPECT_EQ(fig.platformIndex, -1);
}

TEST(Platforms, ADescendingPlatformCrushesAHeroOnTheGround)
{
    struct Case {
        int32_t startY, dy;
        char ground;  // the cell under the hero, row 13
        int32_t fx, fy, vy;
        bool crushed;
    };
    const Case cases[] = {
        {175, 1, '#', 80, 192, 0, true},
        {175, 1, 'l', 86, 192, 0, true},     // any cell that is not empty holds him
        {175, 1, '.', 80, 192, 0, false},    // nothing under him: no crush
        {177, -1, '#', 80, 192, 0, false},   // the platform rises
        {174, 1, '#', 80, 191, 0, false},    // not on a cell boundary
        {175, 1, '#', 93, 192, 0, false},    // too far right
        {175, 1, '#', 80, 177, -8, true},    // jumping up into it as it comes down
        {191, -1, '#', 80, 200, -8, false},  // rising through one going up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.startY) + " " + c.ground + " " + std::to_string(c.fx) + "," +
                     std::to_string(c.fy));
        std::vector<std::string> rows = emptyRows();
        rows[13] = std::string(20, '#');
        rows[13][5] = c.ground;
        actorworld::load(rows);
        setPlatforms({{80, c.startY, c.dy, 0}});
        Figure fig = heroAt(c.fx, c.fy);
        fig.vy = c.vy;
        updatePlatforms(&fig);
        EXPECT_EQ(fig.deathKind, c.crushed ? 2 : 0);
        EXPECT_EQ(fig.idleFrames, c.crushed ? 160 : 0);
        EXPECT_EQ(fig.platformIndex, -1);
    }
}

TEST(Platforms, AnAbsentOrVisitingHeroIsLeftAlone)
{
    std::vector<std::string> rows = emptyRows();
    rows[13] = std::string(20, '#');
    actorworld::load(rows);
    for (int32_t which = 0; which < 3; which++) {
        setPlatforms({{80, 175, 1, 0}, {80, 96, 1, 0}});
        Figure fig = heroAt(80, 192);
        if (which == 0)
            fig.active = 0;
        else if (which == 1)
            fig.specialState = 2;
        else
            fig.deathKind = 3;
        const Figure before = fig;
        updatePlatforms(&fig);
        EXPECT_EQ(fig.deathKind, before.deathKind) << which;
        EXPECT_EQ(actors.platforms[0].y, 176);
    }
}

}  // namespace
