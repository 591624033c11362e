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

// Animation kinds, started by the hero's tile effects and by the animations themselves.
constexpr int32_t ANIM_BREAK = 1;       // breakable block 40 hit from below
constexpr int32_t ANIM_CRUMBLE = 2;     // crumbling floor 22 stood on
constexpr int32_t ANIM_SHINE = 5;       // block 20 hit from below
constexpr int32_t ANIM_GATEWAY = 6;     // gateway 88 left behind: it closes
constexpr int32_t ANIM_CHECKPOINT = 7;  // checkpoint 17 touched
constexpr int32_t ANIM_PICKUP = 8;      // a pickup taken: the cell empties
constexpr int32_t ANIM_BOOST = 9;       // surprise block 81: speed boost (82 and 83 follow: 10, 11)
constexpr int32_t ANIM_FOOD = 10;       // surprise block 82: a food item
constexpr int32_t ANIM_SURPRISE = 11;   // surprise block 83: life, monster or food
constexpr int32_t ANIM_WARP = 12;       // hidden block 84: the warp out of the level

// Result bits of updateAnims.
constexpr int32_t ANIM_ENDED_BOOST = 1;
constexpr int32_t ANIM_ENDED_WARP = 2;

extern const std::array<int32_t, 4> newMonsters;  // monster types a surprise block may release: blobba, bat, brute, walker

// 1 when a new slot was taken, 0 when one at the same cell was restarted or the table is full.
int32_t startAnim(int32_t x, int32_t y, int32_t type);
int32_t isAnimStarted(int32_t x, int32_t y, int32_t type);
// Advances every animation; bit 0: a speed-boost block opened, bit 1: a warp ended.
int32_t updateAnims();
// One animation's step; returns its result bits.
int32_t updateAnimation(Anim* a);
