// Ladders, water, gateways, doors, checkpoints and the blocks the hero hits.
#pragma once

#include "figure/figure.h"

#include <cstdint>

// 1 when the figure's centre is in a water cell.
int32_t isWet(const Figure* fig);
