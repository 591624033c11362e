// The boss fight of level 34 (first cut: state only).
#include "actors/boss.h"

int32_t boss_state = 0;
int32_t bossEnergy = 100;

void boss_Init()
{
    boss_state = 0;
    bossEnergy = 100;
}

void bossSetState(int32_t state)
{
    boss_state = state;
}

void bossSetStartPos(int32_t, int32_t)
{
}

void updateBoss(Figure*)
{
}

void drawBoss()
{
}
