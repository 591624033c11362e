// Drawing the monsters with their tile pictures; the chicken's hop and its
// escape after a long alert are settled here, on drawn frames only.
#pragma once

#include "actors/monsters.h"

void drawMonsters();
void drawMonster(Monster* m);
