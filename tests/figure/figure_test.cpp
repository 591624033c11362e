// The hero's record: placing him, the small queries, the ladder overlap and
// the picture drawn for him.
#include "figure/figure.h"
#include "figure/herotest.h"
#include "gfx/imageset.h"
#include "gfx/video.h"
#include "world/playstate.h"
#include "world/scroll.h"

#include <SDL.h>
#include <gtest/gtest.h>

using herotest::HeroTest;

// placeFigure starts a new life: halfX is kept at twice x (33 gives 66), platformIndex -1 means no
// platform and deathSoundChannel -1 no channel. With fullBellyLook the standing picture is 241
// instead of 24, and fastHero raises walkSpeed from 3 to 4.
TEST_F(HeroTest, PlacingStartsALife)
{
    // Every field gets an odd value first, so the expectations show which ones placeFigure
    // overwrites and which it leaves alone.
    fig.deathX = 5;
    fig.fallFrames = 6;
    fig.gatewayX = 7;
    fig.sequenceTimer = 8;
    fig.deathKind = 3;
    fig.starsEaten = 17;
    fig.platformIndex = 2;
    play.cheatStruct.fullBellyLook = 1;
    play.cheatStruct.fastHero = 1;
    placeFigure(&fig, 33, 100);
    EXPECT_EQ(fig.active, 1);
    EXPECT_EQ(fig.x, 33);
    EXPECT_EQ(fig.halfX, 66);
    EXPECT_EQ(fig.y, 100);
    EXPECT_EQ(fig.sprite, 241);
    EXPECT_EQ(fig.walkSpeed, 4);
    EXPECT_EQ(fig.deathKind, 0);
    EXPECT_EQ(fig.starsEaten, 0);
    EXPECT_EQ(fig.platformIndex, -1);
    EXPECT_EQ(fig.deathSoundChannel, -1);
    // Left as they were.
    EXPECT_EQ(fig.deathX, 5);
    EXPECT_EQ(fig.fallFrames, 6);
    EXPECT_EQ(fig.gatewayX, 7);
    EXPECT_EQ(fig.sequenceTimer, 8);

    play.cheatStruct = CheatStruct{};
    placeFigure(&fig, 0, 0);
    EXPECT_EQ(fig.sprite, 24);
    EXPECT_EQ(fig.walkSpeed, 3);
}

// haveMadeit answers 1 for any nonzero madeIt (2 here), but only while the figure is active. A
// nonzero deathKind makes isActive 0 even with active still 1.
TEST_F(HeroTest, ActiveAndFinishedQueries)
{
    placeFigure(&fig, 0, 0);
    EXPECT_EQ(isActive(&fig), 1);
    fig.madeIt = 2;
    EXPECT_EQ(haveMadeit(&fig), 1);
    fig.active = 0;
    EXPECT_EQ(haveMadeit(&fig), 0);
    EXPECT_EQ(isActive(&fig), 0);
    fig.active = 1;
    fig.deathKind = 4;
    EXPECT_EQ(isActive(&fig), 0);
}

// The middle eight columns over a ladder, at the head or 12 pixels lower.
TEST_F(HeroTest, LadderOverlap)
{
    // These are the bottom rows 11 to 14. The ladder in column 5 spans x 80 to 95 on rows 12 and
    // 13, and column 0 has a ladder on rows 11 to 13.
    start({
              "l...................",
              "l....l..............",
              "l....l..............",
              "####################",
          },
          80, 192);
    // Both x + 4 and x + 11 must fall on ladder cells: x 76 gives 80 and 87, while x 75 puts 79 in
    // column 4. Vertically, either y + dy or y + dy + 12 may reach a ladder row, so 180 counts
    // because it reaches 192, and 176 does not because it only reaches 188.
    const struct {
        int32_t x, y, dy, on;
    } cases[] = {
        {80, 192, 0, 1}, {76, 192, 0, 1}, {84, 192, 0, 1}, {75, 192, 0, 0}, {85, 192, 0, 0},
        {80, 176, 0, 0}, {80, 180, 0, 1}, {80, 224, 0, 0}, {80, 176, 16, 1}, {80, 210, -2, 1},
        {80, 226, -2, 0}, {-4, 192, 0, 1}, {-5, 192, 0, 0}, {316, 192, 0, 0},
    };
    for (const auto& c : cases) {
        // Only the position is written, with no placeFigure call, so the other fields stay as
        // start left them between cases.
        fig.x = c.x;
        fig.y = c.y;
        EXPECT_EQ(onLadder(&fig, c.dy), c.on) << c.x << "," << c.y << " dy " << c.dy;
    }
}

// Each picture is a plain 16 x 16 square of its own colour; the pixel under
// the figure tells which one was drawn.
TEST_F(HeroTest, DrawingPicksTheClimbingPicturesOnALadder)
{
    start({
              "l...................",
              "l....l..............",
              "####################",
          },
          80, 208);
    // The screen is swapped for a 320 x 240 surface of 32 bits a pixel so it can be read back. It
    // is put back at the end.
    SDL_Surface* savedScreen = screen;
    screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(screen, nullptr);
    const int32_t images[] = {1, 2, 6, 27, 28, 65};
    for (int32_t k : images) {
        blocks[size_t(k)] = SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 16, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        SDL_FillRect(blocks[size_t(k)], nullptr, Uint32(k));
    }
    // Over a ladder (x 80), pictures 1 and 65 are drawn as 27 and pictures 2 and 6 as 28. Off the
    // ladder (x 48) the picture is drawn unchanged. An inactive figure draws nothing, and x -4
    // still counts as over the ladder in column 0.
    const struct {
        int32_t x, sprite, active, drawn;  // drawn 0: nothing
    } cases[] = {
        {80, 1, 1, 27}, {80, 2, 1, 28}, {80, 6, 1, 28}, {80, 65, 1, 27}, {48, 65, 1, 65},
        {48, 2, 1, 2}, {80, 2, 0, 0}, {-4, 1, 1, 27}, {-5, 1, 1, 1},
    };
    // With step 0 a map x equals a screen x.
    camera.step = 0;
    for (const auto& c : cases) {
        SDL_FillRect(screen, nullptr, 0xABCDEF);
        fig.x = c.x;
        fig.sprite = c.sprite;
        fig.active = c.active;
        drawFigure(&fig);
        const Uint32 expected = c.drawn ? Uint32(c.drawn) : 0xABCDEF;
        // The sample is taken 4 rows below the figure's y of 208 and 4 columns into the picture.
        // For a negative x the picture is clipped at the left edge, so screen column 4 is read.
        const int32_t px = c.x < 0 ? 4 : c.x + 4;
        const Uint32 seen = static_cast<Uint32*>(screen->pixels)[212 * 320 + px];
        EXPECT_EQ(seen, expected) << "x " << c.x << " sprite " << c.sprite;
    }
    // The test pictures are freed and their slots set back to null so no later test draws them.
    for (int32_t k : images) {
        SDL_FreeSurface(blocks[size_t(k)]);
        blocks[size_t(k)] = nullptr;
    }
    SDL_FreeSurface(screen);
    screen = savedScreen;
}
