// The hero's deaths: causes and their messages, the four animations with
// their lengths and waits, spikes, squeezing platforms and the sine table.
#include "actors/actors.h"
#include "audio/sound.h"
#include "figure/death.h"
#include "figure/herotest.h"
#include "world/playstate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using herotest::HeroTest;

namespace {

const std::vector<std::string> FLAT = {
    "....................",
    "....................",
    "####################",
};

struct DeathCase {
    int32_t cause;
    int32_t kind;
    int32_t wait;           // idleFrames left for the game loop
    const char* message;    // nullptr: left as it was
    int32_t poo;            // -1: left as it was
    int32_t shownFrames;    // frames the animation is drawn
    int32_t firstSprite, lastSprite;
};

}  // namespace

TEST_F(HeroTest, EachCauseDiesItsWayAndWaits)
{
    const DeathCase cases[] = {
        {CAUSE_SPIKED, 3, 20, nullptr, -1, 48, 234, 239},
        {CAUSE_SQUEEZED, 2, 160, "OUCH!", 0, 48, 217, 219},
        {CAUSE_DROWNED, 4, 0, nullptr, -1, 128, 272, 279},
        {CAUSE_FELL, 1, 0, nullptr, -1, 151, 214, 215},
        {CAUSE_OVEREATEN, 1, 0, "", 1, 151, 214, 215},
        {14, 1, 0, "START OVER", 0, 151, 214, 215},
        {65, 1, 0, "GOODBYE", 0, 151, 214, 215},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.cause);
        SetUp();
        start(FLAT, 64, 208);
        std::strcpy(play.messageString, "before");
        play.pooAction = 7;
        fig.boostTimer = 300;
        fig.hurtTimer = 50;
        killFigure(&fig, c.cause);
        EXPECT_EQ(fig.deathKind, c.kind);
        EXPECT_EQ(fig.idleFrames, c.wait);
        EXPECT_EQ(fig.boostTimer, 0);
        EXPECT_EQ(fig.hurtTimer, 0);
        EXPECT_EQ(fig.deathX, 64);
        EXPECT_STREQ(play.messageString, c.message ? c.message : "before");
        EXPECT_EQ(play.pooAction, c.poo < 0 ? 7 : c.poo);

        // A second cause changes nothing.
        killFigure(&fig, CAUSE_SPIKED);
        killFigure(&fig, NO_FIGURE);
        EXPECT_EQ(fig.deathKind, c.kind);
        EXPECT_EQ(fig.active, 1);
        EXPECT_STREQ(play.messageString, c.message ? c.message : "before");

        // The controls no longer move the figure; it is drawn dying for
        // shownFrames frames and leaves the map in the next.
        std::vector<herotest::Frame> frames = run("RJ*" + std::to_string(c.shownFrames));
        EXPECT_EQ(fig.active, 1);
        EXPECT_EQ(frames.front().sprite, c.firstSprite);
        EXPECT_EQ(frames.back().sprite, c.lastSprite);
        if (c.kind != 1) {
            EXPECT_EQ(frames.back().x, 64);
            EXPECT_EQ(frames.back().y, 208);
        }
        frame("-");
        EXPECT_EQ(fig.active, 0);
        EXPECT_EQ(fig.idleFrames, c.wait);
        EXPECT_EQ(play.energyLeft, START_ENERGY);
    }
}

TEST_F(HeroTest, TitleLevelCauseOnlyHidesTheFigure)
{
    start(FLAT, 64, 208);
    fig.idleFrames = 9;
    killFigure(&fig, NO_FIGURE);
    EXPECT_EQ(fig.active, 0);
    EXPECT_EQ(fig.deathKind, 0);
    EXPECT_EQ(fig.idleFrames, 0);
}

// The float-away death rises 0, then 1 pixel a frame for 16 frames, then 2,
// swaying 12 pixels each side of where the figure died every 64 frames.
TEST_F(HeroTest, FloatingAwayRisesAndSways)
{
    start(FLAT, 100, 208);
    killFigure(&fig, 65);
    std::vector<herotest::Frame> frames = run("-*65");
    const std::vector<int32_t> dy = herotest::join({{0}, herotest::times(-1, 16), herotest::times(-2, 16)});
    int32_t y = 208;
    for (size_t n = 0; n < dy.size(); n++) {
        y += dy[n];
        EXPECT_EQ(frames[n].y, y) << "frame " << n;
    }
    EXPECT_EQ(frames[0].x, 112);
    EXPECT_EQ(frames[32].x, 88);
    EXPECT_EQ(frames[64].x, 112);
    for (const herotest::Frame& f : frames) {
        EXPECT_GE(f.x, 88);
        EXPECT_LE(f.x, 112);
    }
}

// Walking into spikes: death in the same frame, with its sound, and the
// animation's first frame at once; during a boost the spikes do nothing.
TEST_F(HeroTest, SpikesKillUnlessBoosted)
{
    const std::vector<std::string> spikes = {
        "....................",
        "....i...............",
        "####################",
    };
    start(spikes, 48, 208);
    std::vector<herotest::Frame> frames = run("R*3");
    EXPECT_EQ(frames[0].deathKind, 0);
    EXPECT_EQ(frames[1].deathKind, 3);
    EXPECT_EQ(frames[1].x, 51);  // x + 13 reaches the spikes' column
    EXPECT_EQ(frames[1].sounds, std::vector<int32_t>{SFX_SPIKEDEAD});
    EXPECT_EQ(frames[1].sprite, 234);
    EXPECT_EQ(frames[2].x, 51);

    SetUp();
    start(spikes, 48, 208);
    fig.boostTimer = 20;
    frames = run("R*20 -");
    EXPECT_EQ(fig.deathKind, 0);
    EXPECT_GT(fig.x, 80);
    EXPECT_EQ(fig.boostTimer, 0);
    EXPECT_EQ(fig.walkSpeed, 3);
    placeFigure(&fig, 48, 208);
    run("R*3");
    EXPECT_EQ(fig.deathKind, 3);
}

// A platform rising under the figure presses it against a ceiling: "OUCH!",
// the squeeze sound, and the frame ends there.
TEST_F(HeroTest, RisingPlatformSqueezesUnderACeiling)
{
    start({
              "....................",
              "....g...............",
              "....................",
              "....................",
              "....................",
              "####################",
          },
          64, 192);
    actors.pcount = 1;
    actors.platforms[0] = Platform{64, 208, -1, 0};
    for (int f = 1; f <= 16; f++) {
        actors.platforms[0].y--;
        fig.platformIndex = 0;
        herotest::Frame r = frame("-");
        EXPECT_EQ(r.y, 208 - f - 16);
        if (f < 16) {
            ASSERT_EQ(r.deathKind, 0) << f;
            EXPECT_TRUE(r.sounds.empty());
        } else {
            EXPECT_EQ(r.deathKind, 2);
            EXPECT_EQ(r.sounds, std::vector<int32_t>{SFX_SQUEEZED});
            EXPECT_STREQ(play.messageString, "OUCH!");
            EXPECT_EQ(fig.animCounter, -1);  // no animation frame yet
        }
    }
}

// Riding a platform down past a ledge: at the cell boundary where one foot
// meets ground the figure steps off and stands there.
TEST_F(HeroTest, DescendingPlatformSetsTheFigureDown)
{
    start({
              "....g...............",
              "....................",
              "....................",
              "####################",
          },
          56, 144);
    actors.pcount = 1;
    actors.platforms[0] = Platform{48, 160, 1, 0};
    for (int f = 1; f <= 16; f++) {
        actors.platforms[0].y++;
        fig.platformIndex = 0;
        herotest::Frame r = frame("-");
        EXPECT_EQ(r.y, 144 + f);
        EXPECT_EQ(fig.platformIndex, f < 16 ? 0 : -1) << f;
    }
    actors.platforms[0].y++;
    run("-*3");
    EXPECT_EQ(fig.y, 160);
    EXPECT_EQ(fig.deathKind, 0);
}
