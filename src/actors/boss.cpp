// The boss fight of level 34.
#include "actors/boss.h"

void boss_Init()
{
}
