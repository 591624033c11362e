// Levels 1 to 3 played through the real level loop, headless, by a simple
// player: hold right, jump walls, pits and monsters, climb a ladder standing
// before a wall, wait at a bottomless gap for a lift and ride it across. Each
// level must be finished in the first life: a change to the hero's physics
// that makes a jump fall short shows up here.
#include "actors/actors.h"
#include "actors/monsters.h"
#include "actors/platforms.h"
#include "datatools/levelsource.h"
#include "figure/figure.h"
#include "flow/gameloop.h"
#include "gfx/fpshelper.h"
#include "gfx/video.h"
#include "input/keyhelper.h"
#include "resources/levelfile.h"
#include "support/dummyscreen.h"
#include "world/collision.h"
#include "world/levelmap.h"
#include "world/playstate.h"
#include "world/scroll.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string readSource(const std::string& name)
{
    std::ifstream in(std::string(GRUMOK_SOURCE_DIR) + "/assets/maps/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Loads assets/maps/<name>.lvl as the current level; false when it does not compile.
bool loadSource(const std::string& name)
{
    Legend legend;
    LevelSource level;
    LevelError err;
    if (!parseLegend(readSource("legend.txt"), &legend, &err) ||
        !parseLevelSource(readSource(name + ".lvl"), legend, &level, &err)) {
        ADD_FAILURE() << name << ":" << err.line << ":" << err.column << ": " << err.message;
        return false;
    }
    std::vector<uint8_t> file(size_t(levelFileSize(level.columns)));
    encodeLevelFile(level.cells.data(), level.columns, file.data());
    loadLevelBuffer(file.data(), int32_t(file.size()), name.c_str());
    return true;
}

// No ground in the column holding x from y down to the bottom of the map.
bool bottomless(int32_t x, int32_t y)
{
    for (int32_t yy = y; yy <= 239; yy += 16)
        if (isSolidPos(x, yy, 1))
            return false;
    return true;
}

bool liftAhead(int32_t x, int32_t y)
{
    for (int32_t i = 0; i < actors.pcount; i++) {
        const Platform& p = actors.platforms[size_t(i)];
        if (p.x >= x + 16 && p.x <= x + 64 && p.y >= y + 8 && p.y <= y + 40)
            return true;
    }
    return false;
}

// From a lift: another lift a little ahead, or ground at the lift's height.
bool landingAhead(const Platform& p)
{
    for (int32_t i = 0; i < actors.pcount; i++) {
        const Platform& q = actors.platforms[size_t(i)];
        if (q.x > p.x && q.x <= p.x + 80 && q.y >= p.y - 8 && q.y <= p.y + 24)
            return true;
    }
    for (int32_t d = 32; d <= 96; d += 16)
        if (p.y >= 100 && isSolidPos(p.x + d, p.y, 1) && !isSolidPos(p.x + d, p.y - 16, 1))
            return true;
    return false;
}

// The controls of the next frame.
class Player {
public:
    int32_t controls(const Figure* f, int32_t frame)
    {
        const int32_t x = f->x;
        const int32_t y = f->y;
        int32_t keys = KEY_RIGHT;
        bool jump = false;
        if (onLadder(f, 0) && (isSolidPos(x + 16, y, 0) || isSolidPos(x + 16, y + 15, 0) || onLadder(f, -16)))
            keys |= KEY_UP;
        const bool standing = (y & 15) == 0 && (isSolidPos(x, y + 16, 1) || isSolidPos(x + 15, y + 16, 1));
        if (standing && !onLadder(f, 0)) {
            for (int32_t d = 1; d <= 6; d++)
                if (isSolidPos(x + 15 + d, y + 8, 0))
                    jump = true;
            if (bottomless(x + 18, y + 16))
                jump = true;
            for (const Monster& m : actors.monst)
                if (m.active && m.x > x && m.x - x < 40 && m.y > y - 24 && m.y < y + 24)
                    jump = true;
            bool wide = bottomless(x + 18, y + 16);
            for (int32_t d = 16; d < 96; d += 16)
                wide = wide && bottomless(x + 16 + d, y + 16);
            if (wide && !liftAhead(x, y)) {
                keys = 0;
                jump = false;
            }
        }
        if (f->platformIndex >= 0) {
            jump = landingAhead(actors.platforms[size_t(f->platformIndex)]);
            keys = jump ? KEY_RIGHT : 0;
        }
        if (jump && !f->jumpLatch && frame - lastJump_ > 2) {
            keys |= KEY_JUMP;
            lastJump_ = frame;
        }
        // Hold the jump a while for the full height, then let go for the next.
        if (f->jumpLatch && frame - lastJump_ > 0 && frame - lastJump_ < 20)
            keys |= KEY_JUMP;
        return keys;
    }

private:
    int32_t lastJump_ = -100;
};

class LevelReplay : public ::testing::TestWithParam<int32_t> {
protected:
    static void SetUpTestSuite()
    {
        openDummyScreen();
    }
};

}  // namespace

TEST_P(LevelReplay, FinishedInTheFirstLife)
{
    const int32_t lvl = GetParam();
    std::srand(7);
    initVars();
    play.level = lvl;
    hero = Figure{};
    setStart(16, 100, 0);
    killMonsters();
    ASSERT_TRUE(loadSource(levelNames[size_t(lvl)]));
    placeFigure(&hero, levelMap.startx, dropStartY(levelMap.startx, levelMap.starty));
    play.energyLeft = START_ENERGY;
    play.airLeft = START_AIR;
    play.frameNo = 0;

    Player player;
    int32_t end = RUN_ON;
    int32_t frames = 0;
    for (; end == RUN_ON && frames < 6000; frames++) {
        controls.lastKey = play.frameNo > GET_READY_FRAMES ? player.controls(&hero, frames) : 0;
        end = levelFrame(&hero);
    }
    EXPECT_EQ(end, RUN_LEVEL_COMPLETE) << "stopped at x " << hero.x << ", y " << hero.y << " after "
                                       << frames << " frames, death kind " << hero.deathKind;
    EXPECT_EQ(hero.madeIt, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReplay, ::testing::Values(1, 2, 3));
