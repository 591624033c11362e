// Drawing the monsters with their tile pictures.
#pragma once

void drawMonsters();
