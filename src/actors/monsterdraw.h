// Drawing the monsters with their tile pictures. Drawing changes nothing: the
// chicken's hop and escape are settled before it (chickensOnDrawnFrame).
#pragma once

#include "actors/monsters.h"

// bigPose: the boss-sheet pose the next big picture shows; each big chicken
// drawn takes it and moves it on by one (0..15).
void drawMonsters(int32_t* bigPose);
void drawMonster(const Monster* m, int32_t* bigPose);
