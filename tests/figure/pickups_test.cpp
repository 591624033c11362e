// Energy, score and lives, and the food counter: the warning at the 16th
// item, the fart at the 18th, death by overeating at the 20th.
#include "audio/sound.h"
#include "figure/death.h"
#include "figure/herotest.h"
#include "figure/pickups.h"
#include "world/collision.h"
#include "world/playstate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using herotest::HeroTest;
using herotest::heard;

namespace {

// This map differs from the other files' FLAT: a wall in column 6 (x 96 to 111) stands on the
// figure's row, so a figure at 80 is pushing against it.
const std::vector<std::string> FLAT = {
    "....................",
    "......#.............",
    "####################",
};

}  // namespace

TEST_F(HeroTest, EnergyCostOfAFrame)
{
    // A frame costs 20 when standing. Walking costs 40, even against a wall or with both
    // directions held. A jump costs 100, and walking with a jump costs 120. Energy never drops
    // below 0, so 30 less 40 gives 0 and 90 less 100 gives 0.
    struct Case {
        const char* controls;
        int32_t x;
        int32_t before, after;
        int32_t dx;
        int32_t moved;
    } cases[] = {
        {"-", 64, START_ENERGY, START_ENERGY - 20, 0, 0},
        {"R", 32, START_ENERGY, START_ENERGY - 40, 1, 1},
        {"R", 80, START_ENERGY, START_ENERGY - 40, 0, 1},  // pushing against the wall
        {"LR", 32, START_ENERGY, START_ENERGY - 40, 0, 1},
        {"J", 32, START_ENERGY, START_ENERGY - 100, 0, 0},
        {"RJ", 32, START_ENERGY, START_ENERGY - 120, 1, 1},
        {"-", 32, 30, 10, 0, 0},
        {"R", 32, 30, 0, 1, 1},
        {"J", 32, 90, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.controls) + " from " + std::to_string(c.x));
        // SetUp runs again for each case so that energy, position and idle count start fresh.
        SetUp();
        start(FLAT, c.x, 208);
        play.energyLeft = c.before;
        frame(c.controls);
        EXPECT_EQ(play.energyLeft, c.after);
        EXPECT_EQ(fig.x, c.x + c.dx);
        // idleFrames becomes 1 in a frame with no direction held; a jump alone still counts as
        // idle.
        EXPECT_EQ(fig.idleFrames, c.moved ? 0 : 1);
    }
}

// Holding both directions moves nothing, shows the left-facing pictures 5 to 8, and costs the full
// 40 every frame: 9 x 40.
TEST_F(HeroTest, BothDirectionsHeldWalkOnTheSpotFacingLeft)
{
    start(FLAT, 32, 208);
    run("LR*9");
    EXPECT_EQ(fig.x, 32);
    EXPECT_GE(fig.sprite, 5);
    EXPECT_LE(fig.sprite, 8);
    EXPECT_EQ(play.energyLeft, START_ENERGY - 9 * 40);
}

TEST_F(HeroTest, StandingPicturesAfterWalkingAndAfterLongIdling)
{
    start(FLAT, 32, 208);
    EXPECT_EQ(fig.sprite, 24);
    EXPECT_EQ(frame("R").sprite, 1);
    // One step right from 32 coasts on to the next grid position at 48, then stands as picture 65.
    EXPECT_EQ(run("-*12").back().sprite, 65);  // on at 48 after coasting
    EXPECT_EQ(fig.x, 48);
    const int32_t left = frame("L").sprite;
    EXPECT_GE(left, 5);
    EXPECT_LE(left, 8);
    while (fig.x != 32)
        ASSERT_LT(frame("-").sprite, 9);  // coasting left to the grid
    // After coasting left, the standing picture is 68 until idleFrames reaches 500; the next frame
    // shows 24 again.
    while (fig.idleFrames < 500)
        ASSERT_EQ(frame("-").sprite, 68) << fig.idleFrames;
    EXPECT_EQ(frame("-").sprite, 24);
    EXPECT_EQ(fig.x, 32);
}

TEST_F(HeroTest, ResourceLimits)
{
    // increaseEnergy returns the new level, capped at START_ENERGY. decreaseEnergy stops at 0, the
    // score stops at MAX_SCORE, and lives stop at 99, with SFX_1UP played only when a life was
    // really added.
    play.energyLeft = START_ENERGY - 100;
    EXPECT_EQ(increaseEnergy(3720), START_ENERGY);
    decreaseEnergy(START_ENERGY + 1);
    EXPECT_EQ(play.energyLeft, 0);

    play.score = 99990;
    addScore(20);
    EXPECT_EQ(play.score, MAX_SCORE);
    addScore(5);
    EXPECT_EQ(play.score, MAX_SCORE);

    play.lives = 98;
    addLife();
    EXPECT_EQ(play.lives, 99);
    EXPECT_EQ(herotest::sounds().take(), std::vector<int32_t>{SFX_1UP});
    addLife();
    EXPECT_EQ(play.lives, 99);
    EXPECT_TRUE(herotest::sounds().take().empty());
}

// Food under the figure's centre: energy, points and the count.
TEST_F(HeroTest, FoodRefillsAndCounts)
{
    // The ')' and '*' items sit in columns 4 and 5 of row 13, and a figure at 64 has its centre
    // over column 4. The result is 3720 energy less the 20 for standing, plus 10 points.
    start({
              "....................",
              "....)*..............",
              "####################",
          },
          64, 208);
    play.energyLeft = 100000;
    herotest::Frame f = frame("-");
    EXPECT_EQ(play.energyLeft, 100000 - 20 + 3720);
    EXPECT_EQ(fig.starsEaten, 1);
    EXPECT_EQ(play.score, 10);
    setBlock(4, 13, 0);  // as the pickup animation does
    fig.x = 80;
    // halfX is set by hand to twice x, as placeFigure keeps it, since only x was moved.
    fig.halfX = 160;
    play.energyLeft = START_ENERGY - 1000;
    frame("-");
    EXPECT_EQ(play.energyLeft, START_ENERGY);  // full, yet the item counts
    EXPECT_EQ(fig.starsEaten, 2);
    EXPECT_EQ(play.score, 20);
}

TEST_F(HeroTest, SixteenthItemWarnsAndFillsTheBelly)
{
    // Walking right from 48, the figure's centre first enters column 4 at x 57. The sixteenth item
    // sets t2go to 120 and plays the belly noise.
    start({
              "....................",
              "....)...............",
              "####################",
          },
          48, 208);
    fig.starsEaten = 15;
    herotest::Frame f;
    do {
        f = frame("R");
    } while (fig.starsEaten == 15 && fig.x < 100);
    EXPECT_EQ(f.x, 57);  // the centre reaches column 4
    EXPECT_EQ(fig.starsEaten, 16);
    EXPECT_EQ(play.t2go, 120);
    EXPECT_TRUE(heard(f, SFX_BELLYNOISE));
    EXPECT_GE(f.sprite, 1);  // the look changes from the next frame
    EXPECT_LE(f.sprite, 4);
    setBlock(4, 13, 0);
    for (const herotest::Frame& next : run("R -")) {
        // From the frame after the sixteenth item, the walking pictures are 242 to 245 instead of
        // 1 to 4.
        EXPECT_GE(next.sprite, 242);
        EXPECT_LE(next.sprite, 245);
    }
}

// The 18th item: a fart of 47 frames while the figure goes on as before.
TEST_F(HeroTest, EighteenthItemFarts)
{
    start({
              "....................",
              "....)...............",
              "####################",
          },
          64, 208);
    fig.starsEaten = 17;
    herotest::Frame f = frame("-");
    EXPECT_TRUE(heard(f, SFX_FART));
    EXPECT_EQ(fig.specialState, SPECIAL_FART);
    setBlock(4, 13, 0);
    std::vector<herotest::Frame> frames = run("-*48");
    // Standing, the fart shows 256, then 255 from t 16, then 254 from t 32, and at t 48 it ends
    // with the full-belly standing picture 241.
    EXPECT_EQ(frames[0].sprite, 256);   // t = 1
    EXPECT_EQ(frames[15].sprite, 255);  // t = 16
    EXPECT_EQ(frames[31].sprite, 254);  // t = 32
    EXPECT_EQ(frames[46].sprite, 254);  // t = 47
    EXPECT_EQ(frames[47].sprite, 241);  // t = 48: over
    EXPECT_EQ(fig.specialState, SPECIAL_NONE);

    // Moving right the pictures are the other three.
    fig.specialState = SPECIAL_FART;
    // Timer 15 makes the next frame t 16, whose picture is 252 when moving right against 255 when
    // standing. The figure still steps one pixel.
    fig.sequenceTimer = 15;
    EXPECT_EQ(frame("R").sprite, 252);
    EXPECT_EQ(fig.x, 65);
}

TEST_F(HeroTest, TwentiethItemKills)
{
    start(FLAT, 64, 208);
    fig.starsEaten = 19;
    std::strcpy(play.messageString, "old");
    // eatStar is called directly. The twentieth item plays SFX_FOODOVERKILL, kills with kind 1,
    // empties the message and sets pooAction to 1.
    eatStar(&fig);
    EXPECT_EQ(herotest::sounds().take(), std::vector<int32_t>{SFX_FOODOVERKILL});
    EXPECT_EQ(fig.deathKind, 1);
    EXPECT_EQ(play.messageString[0], 0);
    EXPECT_EQ(play.pooAction, 1);

    // Already dying of something else: the sound, but the first death stands.
    SetUp();
    start(FLAT, 64, 208);
    fig.starsEaten = 19;
    // The figure is already dying of spikes, so only the sound follows: the death kind stays 3 and
    // pooAction stays 0.
    killFigure(&fig, CAUSE_SPIKED);
    eatStar(&fig);
    EXPECT_EQ(herotest::sounds().take(), std::vector<int32_t>{SFX_FOODOVERKILL});
    EXPECT_EQ(fig.deathKind, 3);
    EXPECT_EQ(play.pooAction, 0);
}

// With the tile animations: each pickup vanishes once, with its sound.
TEST_F(HeroTest, PickupsVanishWithTheirSounds)
{
    // The test is skipped when the tile animation table does not start animations.
    REQUIRE_ANIMS();
    start({
              "....................",
              "....)*+.............",
              "####################",
          },
          48, 208);
    std::vector<herotest::Frame> frames = run("R*30");
    std::vector<int32_t> all;
    for (const herotest::Frame& f : frames)
        all.insert(all.end(), f.sounds.begin(), f.sounds.end());
    // The sounds come in the order of the drink, the doughnut and the extra life. Only the two
    // food items raise starsEaten and the score, and the '+' adds a life.
    EXPECT_EQ(all, (std::vector<int32_t>{SFX_DRINK, SFX_DOUGHNOUT, SFX_1UP}));
    EXPECT_EQ(fig.starsEaten, 2);
    EXPECT_EQ(play.lives, 4);
    EXPECT_EQ(play.score, 20);

    // At 99 lives the extra life vanishes silently.
    SetUp();
    start({
              "....................",
              "....+...............",
              "####################",
          },
          64, 208);
    // At 99 lives the extra life is still cleared from its cell, but with no life and no sound.
    play.lives = 99;
    frames = run("-*3");
    EXPECT_EQ(play.lives, 99);
    EXPECT_TRUE(frames[0].sounds.empty());
    EXPECT_EQ(testmap::cell(4, 13), 0);
}
