// The hero's movement, one frame at a time: walking, jumping, gravity, the
// tile effects and the scrolling of the view.
#pragma once

#include "figure/figure.h"

#include <cstdint>

typedef struct _ModPlugFile ModPlugFile;

extern int32_t last_left;   // 1 when the last horizontal move went left
extern int32_t last_right;  // 1 when it went right

void walk(Figure* fig, int32_t left, int32_t right, int32_t up, int32_t jump, int32_t crawl,
          int32_t step, ModPlugFile* music, int32_t savedTempo);
