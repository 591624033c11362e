// The hero's deaths: the single death entry, its causes, messages and animations.
#pragma once

#include "figure/figure.h"

#include <cstdint>

constexpr int32_t NO_FIGURE = 65535;  // the cause that hides the hero on the title level

void killFigure(Figure* fig, int32_t cause);
