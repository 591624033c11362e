// Ladders, water, the exit, gateways, doors, checkpoints, the blocks the hero
// hits from below and crumbling floor: the steps of a frame of movement that
// deal with particular tiles.
#pragma once

#include "figure/figure.h"
#include "resources/tiles.h"

#include <cstdint>

constexpr int32_t DOOR_VISIT_FRAMES = 192;

// 1 when the figure's centre is in a water cell.
int32_t isWet(const Figure* fig);

// One climbing step of two pixels down or up a ladder.
void climbDown(Figure* fig);
void climbUp(Figure* fig);

// Tile steps, in the order a frame runs them.
void exitStep(Figure* fig);
void gatewayStep(Figure* fig);
void doorStep(Figure* fig);
void checkpointStep(Figure* fig);
// The effect of the head hitting the cell under (x+8, y) from below.
void headHitTile(Figure* fig);
void crumbleStep(Figure* fig);

// Tail of a frame during a door visit.
void doorVisitStep(Figure* fig);
