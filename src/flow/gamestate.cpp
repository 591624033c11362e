// The level loop's track and the title scroller.
#include "flow/gamestate.h"

ModPlugFile* music = nullptr;
const char* scroller = nullptr;
int32_t scrollidx = 0;
int32_t scrolldx = 0;
int32_t scrollmax = 0;
