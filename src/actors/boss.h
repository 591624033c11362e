// The boss of level 34: Zudiza grown big, waiting, circling and chasing.
#pragma once

#include "actors/monsters.h"
#include "figure/figure.h"

#include <array>
#include <cstdint>

constexpr int32_t BOSS_NONE = 0;
constexpr int32_t BOSS_WAITING = 2;
constexpr int32_t BOSS_CIRCLING = 3;
constexpr int32_t BOSS_CHASING = 4;

constexpr int32_t BOSS_FULL_ENERGY = 100;
constexpr int32_t BOSS_HIT = 10;

struct CirclePoint {
    int32_t x;  // world pixels; -1 ends the circuit
    int32_t y;
};

extern Monster bossMonster;       // the boss: x, y (32 x 32 box), dx facing, ticks countdown, pose 0..15, extra invulnerable frames
extern int32_t boss_state;        // 0 no boss, 2 waiting, 3 circling, 4 chasing
extern int32_t bossEnergy;        // 0..100, 10 per hit
extern int32_t bossCircleIndex;   // corner of KCirclePoints being approached, 0..3; never reset
extern const std::array<CirclePoint, 5> KCirclePoints;  // the circuit's four corners and the (-1, -1) end

// Resets the boss (absent, full energy, at 256, 176) and loads its sheet if needed.
void boss_Init();
void bossSetState(int32_t state);
// Releases the sheet; the boss is gone.
void bossDeinit();
void bossSetStartPos(int32_t x, int32_t y);
void updateBoss(Figure* fig);
void drawBoss();
// One frame of the boss's sheet at a screen position, chosen as for state `kind`.
void drawBigZudiza(int32_t kind, int32_t sx, int32_t sy);
