// Moving platforms: 16 x 16 lifts travelling up and down between obstacles,
// carrying the hero and squeezing him against the ground.
#pragma once

#include "figure/figure.h"
#include "resources/levelfile.h"

#include <cstdint>

struct Platform {
    int32_t x;      // world x of the left edge, pixels, a multiple of 16
    int32_t y;      // top edge, pixels
    int32_t dy;     // +1 moving down, -1 moving up
    int32_t blink;  // drawn frames counted 0..15; picture 86 while blink & 8, else 66
};

// Moves the platforms one pixel and tells the hero which one carries him.
void updatePlatforms(Figure* fig);
void updatePlatform(Platform* p, Figure* fig);
// On every drawn frame, whether or not its pixels are made: each platform's
// blink counter moves on by one.
void blinkPlatforms();
void drawPlatforms();
void drawPlatform(const Platform* p);
