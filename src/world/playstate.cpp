// The play state's storage; the level loop resets and advances it.
#include "world/playstate.h"

int32_t level = 0;
int32_t score = 0;
int32_t lives = 3;
int32_t energyLeft = START_ENERGY;
int32_t airLeft = START_AIR;
int32_t flagInWater = 0;
int32_t paused = 0;
int32_t escape = 0;
int32_t skipLevel = 0;
int32_t workflow = 0;
int32_t saved = 0;
int32_t hsRank = -1;
int32_t t2go = 0;
char messageString[256] = "";
int32_t pooAction = 0;
int32_t drawBackground = 1;
CheatStruct cheatStruct = {};
