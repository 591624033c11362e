// The hero's record: 25 words of position, speed, timers and state, handed by
// pointer to everything that moves, hurts or draws him; placing and drawing him.
#pragma once

#include <cstdint>

struct Figure {
    int32_t x;                  // left edge, level pixels
    int32_t y;                  // top edge, pixels; above 239 below the map
    int32_t halfX;              // x in half pixels
    int32_t deathX;             // x at the moment of death
    int32_t vy;                 // vertical speed, quarter pixels per frame, down positive
    int32_t fallFrames;         // frames the current fall has lasted
    int32_t animCounter;        // walk, climb and death animation counter
    int32_t idleFrames;         // frames without horizontal movement; after a death, frames left to wait
    int32_t sprite;             // tile image drawn for the figure, 0..279
    int32_t active;             // 1 while on the map, alive or dying
    int32_t deathKind;          // 0 alive, 1 float away, 2 squeezed, 3 spiked, 4 drowned
    int32_t madeIt;             // 0 playing, 1 exit, 2 warp, 3 skipped
    int32_t jumpLatch;          // 1 until the jump control is released after a jump
    int32_t bounce;             // 1 = hop off a stomped monster next frame
    int32_t onGateway;          // 1 while overlapping a gateway
    int32_t gatewayX;           // that gateway cell, pixels
    int32_t gatewayY;
    int32_t platformIndex;      // platform carrying the figure, -1 none
    int32_t starsEaten;         // food eaten since the level start or the last door visit
    int32_t boostTimer;         // frames of speed boost left, 600 at start
    int32_t hurtTimer;          // frames of hit protection left, 100 at start
    int32_t sequenceTimer;      // frame counter of the fart and the door visit
    int32_t specialState;       // 0 normal, 1 farting, 2 door visit
    int32_t walkSpeed;          // half pixels per frame: 2, 3 or 4
    int32_t deathSoundChannel;  // mixer channel of the sound announcing a death, -1 none
};

// The hero, for the whole game. The state hash folds it whole, with the
// death sound's mixer channel counted only as "a channel" or "none".
extern Figure hero;

// Hero pictures that several of the hero's rules choose.
constexpr int32_t IMG_FACING = 24;           // standing, facing the player
constexpr int32_t IMG_FULL_STANDING = 241;   // the full-belly look, standing

constexpr int32_t SPECIAL_NONE = 0;
constexpr int32_t SPECIAL_FART = 1;
constexpr int32_t SPECIAL_DOOR = 2;

// The top-left corner of the cell holding a coordinate (floors negatives too).
constexpr int32_t gridDown(int32_t v)
{
    return v & ~15;
}

// Starts a life at (x, y).
void placeFigure(Figure* fig, int32_t x, int32_t y);
// 1 when on the map, alive and not visiting a door.
int32_t isActive(const Figure* fig);
// 1 when on the map with the level finished.
int32_t haveMadeit(const Figure* fig);
// 1 when the middle eight columns overlap a ladder at height dy.
int32_t onLadder(const Figure* fig, int32_t dy);
// Draws the figure's picture (the climbing pictures on a ladder); nothing when inactive.
void drawFigure(const Figure* fig);

// Walking speed outside jumps and boosts: 3 half pixels a frame, 4 with the speed cheat.
int32_t normalSpeed();
// 1 when the full-belly pictures are in use: more than 15 food items eaten, or the look cheat.
int32_t fullBelly(const Figure* fig);
// 1 when world x lies in a column of the map.
int32_t insideMapX(int32_t x);
