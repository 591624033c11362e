// The last level's fight through the real level frame: an arena built in the
// test, the boss placed by its marker, the hero coming down on its head until
// the level is won, and the boss's bar in the status line.
#include "../world/testmap.h"
#include "actors/actors.h"
#include "actors/boss.h"
#include "figure/death.h"
#include "flow/gameloop.h"
#include "gfx/fpshelper.h"
#include "gfx/imageset.h"
#include "gfx/video.h"
#include "input/keyhelper.h"
#include "world/levelmap.h"
#include "world/playstate.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

Uint32 pixelAt(int x, int y)
{
    const Uint8* p = static_cast<const Uint8*>(screen->pixels) + y * screen->pitch + x * screen->format->BytesPerPixel;
    switch (screen->format->BytesPerPixel) {
    case 2: return *reinterpret_cast<const Uint16*>(p);
    case 3: return Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
    default: return *reinterpret_cast<const Uint32*>(p);
    }
}

TEST(BossLevel, TenStompsWinTheLastLevel)
{
    SDL_Init(SDL_INIT_VIDEO);
    windowZoom = 1;
    screen = gfxSetVideoMode();
    ASSERT_NE(screen, nullptr);
    gfxInitColors();
    gfxPrepareBlackScreen();
    fpsNoWait = 1;
    if (!boss_surface)
        boss_surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 224, 64, 32, 0xff0000, 0xff00, 0xff, 0);

    initVars();
    controls.done = 0;
    controls.lastKeyTyped = 0;
    play.level = LAST_LEVEL;
    boss_Init();
    bossSetState(BOSS_WAITING);
    setStart(0, 0, 0);
    // A walled arena; the chicken marker places the boss a cell above it.
    testmap::load({
        "#..................#",
        "#..................#",
        "#..................#",
        "#..................#",
        "#..................#",
        "#.A.............M..#",
        "####################",
    });
    EXPECT_EQ(actors.bossMonster.x, 256);
    EXPECT_EQ(actors.bossMonster.y, 192);
    hero = Figure{};
    placeFigure(&hero, levelMap.startx, levelMap.starty);
    play.energyLeft = START_ENERGY;
    play.airLeft = START_AIR;
    play.frameNo = GET_READY_FRAMES + 1;

    int32_t end = RUN_ON;
    int32_t frames = 0;
    bool sawHalfBar = false;
    for (; frames < 4000 && end == RUN_ON; frames++) {
        // Whenever it can be hit, the hero drops onto its head; he is kept
        // out of reach of its bites.
        hero.hurtTimer = 100;
        if (actors.bossMonster.extra == 0 && frames % 50 == 0) {
            hero.x = actors.bossMonster.x + 4;
            hero.halfX = 2 * hero.x;
            hero.y = actors.bossMonster.y - 12;
            hero.vy = 4;
        }
        end = levelFrame(&hero);
        if (actors.bossEnergy == 50 && !sawHalfBar) {
            sawHalfBar = true;
            // The bar is 94 pixels long: 47 light grey for half the energy.
            EXPECT_EQ(pixelAt(224 + 46, 219), LGREY);
            EXPECT_EQ(pixelAt(224 + 47, 219), DGREY);
        }
    }
    EXPECT_EQ(end, RUN_LEVEL_COMPLETE);
    EXPECT_EQ(actors.bossEnergy, 0);
    EXPECT_EQ(hero.madeIt, 1);
    EXPECT_TRUE(sawHalfBar);
    EXPECT_EQ(hero.deathKind, 0);
}

}  // namespace
