// The actors' state: the monster, platform and animation tables and the
// boss. Snapshots copy it whole; the state hash folds the counters at its
// head in order, then the tables entry by entry.
#pragma once

#include "actors/anims.h"
#include "actors/boss.h"
#include "actors/monsters.h"
#include "actors/platforms.h"

#include <array>
#include <cstdint>

struct Actors {
    int32_t pcount = 0;                      // platforms registered by the level load, 0..64
    int32_t boss_state = BOSS_NONE;          // 0 no boss, 2 waiting, 3 circling, 4 chasing
    int32_t bossEnergy = BOSS_FULL_ENERGY;   // 0..100, 10 per hit
    int32_t bossCircleIndex = 0;             // corner of KCirclePoints being approached, 0..3; never reset
    std::array<Monster, MAX_MONSTERS> monst{};        // the monster table; a free slot has active 0
    std::array<Platform, MAX_PLATFORMS> platforms{};  // the first pcount are in use
    std::array<Anim, MAX_ANIMS> aos{};                // the animation table; a free slot has active 0
    // The boss: x, y (32 x 32 box), dx facing, ticks countdown, pose 0..15,
    // extra invulnerable frames.
    Monster bossMonster{};
};
extern Actors actors;
