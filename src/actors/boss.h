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
constexpr int32_t BOSS_SIZE = 32;  // a frame of the boss sheet, in pixels each way

struct CirclePoint {
    int32_t x;  // world pixels; -1 ends the circuit
    int32_t y;
};

extern const std::array<CirclePoint, 5> KCirclePoints;  // the circuit's four corners and the (-1, -1) end

// Resets the boss (absent, full energy, at 256, 176) and loads its sheet if needed.
void boss_Init();
void bossSetState(int32_t state);
// Releases the sheet; the boss is gone.
void bossDeinit();
void bossSetStartPos(int32_t x, int32_t y);
void updateBoss(Figure* fig);
// Big pictures a drawn frame shows: the big chickens in their big poses, then
// the boss while there is one. Each turns the sheet's pose by one.
int32_t bigPicturesShown();
// On every drawn frame, whether or not its pixels are made: the sheet's pose
// moves on by the big pictures the frame shows.
void turnBossSheet();
// The pose the frame's first big picture shows, once turnBossSheet has run.
int32_t firstBigPose();
// The boss, showing the sheet's pose `pose` (0..15).
void drawBoss(int32_t pose);
// One frame of the boss's sheet at a screen position, chosen as for state
// `kind` and the sheet's pose `pose`.
void drawBigZudiza(int32_t kind, int32_t sx, int32_t sy, int32_t pose);
