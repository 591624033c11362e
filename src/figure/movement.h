// The hero's movement, one frame at a time: walking on the 16-pixel grid,
// jumping, gravity and landing, riding platforms, ladders, the tile effects
// and the scrolling of the view.
#pragma once

#include "figure/figure.h"

#include <cstdint>

typedef struct _ModPlugFile ModPlugFile;

// Which way the hero last moved. The state hash folds it whole.
struct Heading {
    int32_t last_left = 0;   // 1 when the last horizontal move went left, 0 or 1
    int32_t last_right = 0;  // 1 when it went right, 0 or 1
};
extern Heading heading;

// One frame of the figure with this frame's controls (non-zero = held);
// step is the scroll position at the start of the frame, music and
// savedTempo give back the tempo when a speed boost runs out.
void walk(Figure* fig, int32_t left, int32_t right, int32_t up, int32_t jump, int32_t crawl,
          int32_t step, ModPlugFile* music, int32_t savedTempo);
