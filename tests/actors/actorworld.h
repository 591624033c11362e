// A clean world for the actor tests: empty actor tables, a full store, no
// score, and a hero record that can be placed anywhere without a level loop.
#pragma once

#include "../world/testmap.h"
#include "actors/actors.h"
#include "actors/anims.h"
#include "actors/boss.h"
#include "actors/monsters.h"
#include "actors/platforms.h"
#include "world/levelmap.h"
#include "world/playstate.h"
#include "world/scroll.h"

#include <cstdlib>

namespace actorworld {

// Loads the rows (the bottom rows of a 15-row map) and clears every actor.
inline void load(const std::vector<std::string>& rows, const std::map<char, int32_t>& extra = {})
{
    setStart(0, 0, 0);
    testmap::load(rows, extra);
    actors.monst = {};
    actors.aos = {};
    actors.boss_state = BOSS_NONE;
    camera.step = 0;
    play.score = 0;
    play.energyLeft = START_ENERGY;
    play.drawBackground = 1;
    std::srand(1);
}

// A hero standing at (x, y), alive and unprotected.
inline Figure heroAt(int32_t x, int32_t y)
{
    Figure f{};
    f.active = 1;
    f.x = x;
    f.halfX = 2 * x;
    f.y = y;
    f.platformIndex = -1;
    f.deathSoundChannel = -1;
    f.walkSpeed = 3;
    return f;
}

// A hero taken off the map, far to the left, as on the title level.
inline Figure nobody()
{
    Figure f = heroAt(-1000, 0);
    f.active = 0;
    return f;
}

inline Monster* spawn(int32_t x, int32_t y, int32_t type)
{
    for (Monster& m : actors.monst) {
        if (!m.active) {
            setMonster(&m, x, y, type);
            return &m;
        }
    }
    return nullptr;
}

}  // namespace actorworld
