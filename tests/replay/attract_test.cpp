// The attract mode draws its level as the title draws the title level: the
// scene alone, without the head-up display or the get-ready overlay, so
// that the title's page can go over it.
#include "../world/testmap.h"
#include "actors/monsters.h"
#include "flow/drawscreen.h"
#include "flow/gameloop.h"
#include "flow/snapshot.h"
#include "gfx/fpshelper.h"
#include "gfx/video.h"
#include "support/dummyscreen.h"
#include "world/levelmap.h"
#include "world/playstate.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::vector<uint8_t> drawnPicture(int32_t lvl, int32_t behindTitle, int32_t frame)
{
    play.level = lvl;
    titleOverLevel = behindTitle;
    skipFrame = 0;
    fillRect(screen, 0, 0, 320, 240, BLACK);
    drawScreen(frame, &hero, 0);
    titleOverLevel = 0;
    std::vector<uint8_t> pixels(size_t(screen->pitch) * size_t(screen->h));
    SDL_LockSurface(screen);
    std::memcpy(pixels.data(), screen->pixels, pixels.size());
    SDL_UnlockSurface(screen);
    return pixels;
}

}  // namespace

TEST(AttractDrawing, LevelBehindTheTitleShowsTheSceneAlone)
{
    openDummyScreen();
    initVars();
    seedRandom(5);
    setStart(16, 100, 0);
    testmap::load({
        "............................",
        ".A.....!..........(((.......",
        "############....############",
    });
    hero = Figure{};
    placeFigure(&hero, levelMap.startx, dropStartY(levelMap.startx, levelMap.starty));
    startMonster(200, 12 * 16, MONSTER_CHICK);
    play.energyLeft = START_ENERGY / 2;
    play.flagInWater = 1;
    play.lives = 3;
    play.score = 1234;

    // Getting ready (darkened, a message) and in play (bars, lives, score).
    for (int32_t frame : {10, GET_READY_FRAMES + 40}) {
        const std::vector<uint8_t> title = drawnPicture(0, 0, frame);
        EXPECT_EQ(drawnPicture(3, 1, frame), title) << "frame " << frame;
        EXPECT_NE(drawnPicture(3, 0, frame), title) << "frame " << frame;
    }
    EXPECT_EQ(titleOverLevel, 0);
    play.flagInWater = 0;
}
