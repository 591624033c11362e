// The boss of level 34: Zudiza grown big, waiting, circling and chasing.
#pragma once

#include "figure/figure.h"

#include <cstdint>

extern int32_t boss_state;  // 0 no boss, 2 waiting, 3 circling, 4 chasing
extern int32_t bossEnergy;  // 0..100, 10 per hit

void boss_Init();
void bossSetState(int32_t state);
void bossSetStartPos(int32_t x, int32_t y);
void updateBoss(Figure* fig);
void drawBoss();
