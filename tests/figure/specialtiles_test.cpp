// The tiles that act on the hero: the door visit, the exit, checkpoints,
// gateways, blocks hit from below, crumbling floor, water, and the view
// scrolling after him.
#include "actors/actors.h"
#include "actors/anims.h"
#include "audio/sound.h"
#include "figure/herotest.h"
#include "figure/pickups.h"
#include "figure/specialtiles.h"
#include "world/levelmap.h"
#include "world/playstate.h"
#include "world/scroll.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using herotest::HeroTest;

namespace {

const std::vector<std::string> DOOR = {
    "....................",
    "....d...............",
    "####################",
};

}  // namespace

// With food eaten, the door takes the figure in for 192 frames, whatever the
// controls, and lets it out facing the way it walked, its belly empty.
TEST_F(HeroTest, DoorVisitLasts192Frames)
{
    start(DOOR, 48, 208);
    fig.starsEaten = 3;
    play.t2go = 50;
    std::vector<herotest::Frame> frames = run("R*200");
    EXPECT_EQ(frames[4].x, 55);
    EXPECT_EQ(frames[5].x, 64);  // x + 8 reached the door: snapped into its cell
    std::vector<std::pair<int, int32_t>> heard;
    for (size_t i = 0; i < frames.size(); i++)
        for (int32_t id : frames[i].sounds)
            heard.push_back({int(i) + 1, id});
    const std::vector<std::pair<int, int32_t>> expected = {
        {6, SFX_OPENDOOR}, {45, SFX_CLOSEDOOR}, {109, SFX_FART}, {155, SFX_OPENDOOR}, {190, SFX_CLOSEDOOR}};
    EXPECT_EQ(heard, expected);
    // Frame 6 is the visit's first; frame 197 its 192nd and last.
    const std::pair<int, int32_t> pictures[] = {
        {6, 260}, {20, 260}, {21, 261}, {53, 263}, {164, 263}, {165, 264}, {181, 265}, {196, 265}, {197, 1}};
    for (const auto& p : pictures)
        EXPECT_EQ(frames[size_t(p.first - 1)].sprite, p.second) << "frame " << p.first;
    for (int f = 6; f <= 197; f++) {
        ASSERT_EQ(frames[size_t(f - 1)].x, 64) << f;
        ASSERT_EQ(frames[size_t(f - 1)].y, 208) << f;
    }
    EXPECT_EQ(frames[197].x, 65);
    EXPECT_EQ(fig.specialState, SPECIAL_NONE);
    EXPECT_EQ(fig.starsEaten, 0);
    EXPECT_EQ(play.t2go, 0);
    EXPECT_EQ(play.energyLeft, START_ENERGY - 9 * 40);  // none spent inside
}

TEST_F(HeroTest, DoorWithoutFoodOrWhileFartingDoesNothing)
{
    start(DOOR, 64, 208);
    frame("-");
    EXPECT_EQ(fig.specialState, SPECIAL_NONE);
    fig.starsEaten = 18;
    fig.specialState = SPECIAL_FART;
    frame("-");
    EXPECT_EQ(fig.specialState, SPECIAL_FART);
}

TEST_F(HeroTest, DoorVisitHidesTheFigureFromTheQueries)
{
    start(DOOR, 64, 208);
    fig.starsEaten = 1;
    frame("-");
    EXPECT_EQ(fig.active, 1);
    EXPECT_EQ(isActive(&fig), 0);
}

// Only the figure's left edge in the exit cell finishes the level; past the
// level-end column, one pixel beyond it does.
TEST_F(HeroTest, ExitAndLevelEnd)
{
    start({
              "....................",
              "....:...............",
              "####################",
          },
          48, 208);
    while (fig.x < 64 && !fig.madeIt)
        frame("R");
    EXPECT_EQ(fig.x, 64);
    EXPECT_EQ(fig.madeIt, 1);

    SetUp();
    start({
              "....................",
              "....................",
              "####################",
          },
          48, 208);
    levelMap.endx = 64;
    while (fig.x < 64)
        frame("R");
    EXPECT_EQ(fig.madeIt, 0);
    frame("R");
    EXPECT_EQ(fig.x, 66);
    EXPECT_EQ(haveMadeit(&fig), 1);
}

TEST_F(HeroTest, CheckpointMovesTheRestartPoint)
{
    start({
              "....................",
              ".....k..............",
              "####################",
          },
          64, 208);
    run("R*8");
    EXPECT_EQ(levelMap.startx, 80);
    EXPECT_EQ(levelMap.starty, 208);
    EXPECT_EQ(levelMap.startf, 1);
}

TEST_F(HeroTest, CheckpointAnimatesOnceWithItsSound)
{
    REQUIRE_ANIMS();
    start({
              "....................",
              ".....k..............",
              "####################",
          },
          64, 208);
    std::vector<herotest::Frame> frames = run("R*12 -*20");
    int sounds = 0;
    for (const herotest::Frame& f : frames)
        sounds += herotest::heard(f, SFX_CHECKPOINT);
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(testmap::cell(5, 13), 19);
}

// A gateway lets the figure through once and closes as soon as its box has
// left the cell: the way back is walled.
TEST_F(HeroTest, GatewayClosesBehindTheFigure)
{
    REQUIRE_ANIMS();
    start({
              "....................",
              ".....X..............",
              "####################",
          },
          48, 208);
    std::vector<herotest::Frame> frames = run("R*40");
    int closedAt = 0;
    for (size_t i = 0; i < frames.size(); i++)
        if (herotest::heard(frames[i], SFX_FOOTGATEWAY))
            closedAt = int(i) + 1;
    ASSERT_NE(closedAt, 0);
    EXPECT_EQ(frames[size_t(closedAt - 1)].x, 96);
    EXPECT_LT(frames[size_t(closedAt - 2)].x, 96);
    EXPECT_EQ(fig.onGateway, 0);
    EXPECT_EQ(testmap::cell(5, 13), 69);
    run("L*40");
    EXPECT_EQ(fig.x, 96);
}

// Blocks hit from below: each starts its animation with a klonk, the
// breakable block gives a point.
TEST_F(HeroTest, HeadHitsOnBlocks)
{
    REQUIRE_ANIMS();
    const struct {
        char block;
        int32_t anim;
        int32_t points;
    } cases[] = {{'#', 5, 0}, {'(', 1, 1}, {'Q', 9, 0}, {'R', 10, 0}, {'S', 11, 0}, {'T', 12, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        SetUp();
        std::string row = "....................";
        row[4] = c.block;
        start({"....................", row, "....................", "....................",
               "....................", "####################"},
              64, 208);
        std::vector<herotest::Frame> frames = run("J -*8");
        EXPECT_EQ(frames[8].sounds, std::vector<int32_t>{SFX_KLONK});
        EXPECT_EQ(frames[8].y, 176);
        EXPECT_EQ(herotest::animAt(64, 160), c.anim);
        EXPECT_EQ(play.score, c.points);
    }
}

// With every animation slot busy a breakable block still gives its point,
// silently, and stays.
TEST_F(HeroTest, HeadHitWithNoFreeAnimationSlot)
{
    REQUIRE_ANIMS();
    start({"....................", "....(...............", "....................",
           "....................", "....................", "####################"},
          64, 208);
    for (int i = 0; i < MAX_ANIMS; i++)
        actors.aos[size_t(i)] = Anim{4000 + 16 * i, 0, 0, 1, 1};  // outside the map, 41 updates long
    std::vector<herotest::Frame> frames = run("J -*8");
    EXPECT_EQ(frames[8].y, 176);
    EXPECT_TRUE(frames[8].sounds.empty());
    EXPECT_EQ(play.score, 1);
    EXPECT_EQ(testmap::cell(4, 10), 40);
}

TEST_F(HeroTest, CrumblingFloorGivesWay)
{
    REQUIRE_ANIMS();
    start({
              "....................",
              "....................",
              "....=...............",
              "....................",
              "####################",
          },
          64, 176);
    std::vector<herotest::Frame> frames = run("-*40");
    EXPECT_EQ(frames[0].y, 176);
    int fellAt = 0;
    for (size_t i = 0; i < frames.size() && !fellAt; i++)
        if (frames[i].y != 176)
            fellAt = int(i) + 1;
    EXPECT_EQ(fellAt, 18);  // the floor turns passable on its 17th update
    EXPECT_EQ(fig.y, 208);
}

TEST_F(HeroTest, WaterTest)
{
    start({
              "....................",
              "....%...............",
              "####################",
          },
          64, 208);
    EXPECT_EQ(isWet(&fig), 1);
    fig.x = 55;
    EXPECT_EQ(isWet(&fig), 0);
    fig.x = 56;
    EXPECT_EQ(isWet(&fig), 1);
    fig.y = 240;
    EXPECT_EQ(isWet(&fig), 0);
}

// The view follows the figure: one pixel a frame past 160 pixels from its
// left edge, two past 190; leftwards under 160 and under 130.
TEST_F(HeroTest, ScrollingThresholds)
{
    const struct {
        int32_t x, step;
        const char* controls;
        int32_t stepAfter;
    } cases[] = {
        {160, 0, "R", 1}, {158, 0, "R", 0}, {190, 0, "R", 2}, {189, 0, "R", 1},
        {260, 100, "L", 99}, {230, 100, "L", 98}, {232, 100, "L", 99}, {262, 100, "-", 100},
    };
    std::string wide(60, '.');
    std::string floor(60, '#');
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + c.controls);
        SetUp();
        start({wide, wide, floor}, c.x, 208);
        camera.step = c.step;
        frame(c.controls);
        EXPECT_EQ(camera.step, c.stepAfter);
    }
}
