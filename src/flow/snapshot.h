// Saving and restoring the whole state of a level in play, so that the
// automated player can try several inputs from one moment and a test can
// prove that nothing the frame depends on lives outside the snapshot.
#pragma once

#include "actors/anims.h"
#include "actors/monsters.h"
#include "actors/platforms.h"
#include "figure/figure.h"
#include "input/controls.h"
#include "world/levelmap.h"
#include "world/playstate.h"

#include <array>
#include <cstdint>
#include <vector>

// The C library generator's state: a header word and 31 words of history.
constexpr int RANDOM_STATE_WORDS = 32;

struct Snapshot {
    Figure hero;
    int32_t frameNo, musicReload, savedTempo;
    int32_t level, score, lives, energyLeft, airLeft, flagInWater, paused, escape, skipLevel;
    int32_t workflow, saved, hsRank, t2go, pooAction, drawBackground, scrollidx, scrolldx;
    char messageString[256];
    CheatStruct cheats;
    Controls controls;
    int32_t mapLength, startx, starty, startf, endx, loaded, step;
    std::vector<Cell> cells;
    int32_t lastLeft, lastRight;
    std::array<Monster, MAX_MONSTERS> monsters;
    std::array<Platform, MAX_PLATFORMS> platforms;
    int32_t pcount;
    std::array<Anim, MAX_ANIMS> anims;
    Monster boss;
    int32_t bossState, bossEnergy, bossCircleIndex;
    int32_t ticker, skipFrame;
    std::array<int32_t, RANDOM_STATE_WORDS> random;
};

// Seeds the C library generator (the same sequence as srand) in a state the
// snapshots can copy.
void seedRandom(uint32_t seed);
void saveRandom(int32_t* out);
void restoreRandom(const int32_t* in);

void saveSnapshot(Snapshot* s);
// 0 when the snapshot belongs to a map of another size (another level).
int32_t restoreSnapshot(const Snapshot* s);
