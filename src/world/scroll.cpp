// Scrolling and the tile scanner.
#include "world/scroll.h"

int32_t step = 0;
