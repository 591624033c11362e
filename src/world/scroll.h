// The scroll window: the view's position in the level, moved one pixel at a
// time, and the tile scanner that turns spawn codes into actors.
#pragma once

#include <cstdint>

extern int32_t step;  // world x of the screen's left edge, 0..(mapLength - 20) x 16
