// Tile animations: short rewrites of one map cell over several frames
// (flashing, breaking, opening blocks, vanishing pickups).
#pragma once

#include <array>
#include <cstdint>

struct Anim {
    int32_t x;       // world x of the animated cell, pixels
    int32_t y;       // y of the cell, pixels
    int32_t ticks;   // updates done so far
    int32_t type;    // 1..12
    int32_t active;  // 1 = slot in use
};

constexpr int MAX_ANIMS = 16;

// Result bits of updateAnims.
constexpr int32_t ANIM_ENDED_BOOST = 1;
constexpr int32_t ANIM_ENDED_WARP = 2;

extern std::array<Anim, MAX_ANIMS> aos;          // the animation table; a free slot has active 0
extern const std::array<int32_t, 4> newMonsters;  // monster types a surprise block may release: blobba, bat, brute, walker

// 1 when a new slot was taken, 0 when one at the same cell was restarted or the table is full.
int32_t startAnim(int32_t x, int32_t y, int32_t type);
int32_t isAnimStarted(int32_t x, int32_t y, int32_t type);
// Advances every animation; bit 0: a speed-boost block opened, bit 1: a warp ended.
int32_t updateAnims();
// One animation's step; returns its result bits.
int32_t updateAnimation(Anim* a);
