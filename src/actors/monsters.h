// The monsters: eleven types sharing one record and one update routine,
// spawned from the map, moving, stompable and biting.
#pragma once

#include "figure/figure.h"

#include <array>
#include <cstdint>

struct Monster {
    int32_t x;          // world x of the left edge, pixels
    int32_t y;          // top edge, pixels
    int32_t baseY;      // y at spawn, the home line of hopper, bobber and chicken
    int32_t dx;         // pixels per frame, negative = left, 0 stopped
    int32_t mode;       // per-type state word
    int32_t fallSpeed;  // falls fallSpeed / 3 pixels per frame; 3 when standing
    int32_t ticks;      // frame counter
    int32_t type;       // 1..11
    int32_t pose;       // picture selector of hopper and big chicken, 0..2
    int32_t active;     // 1 = slot in use
    int32_t stompable;  // 1 = landing on it has an effect
    int32_t extra;      // brute: times stomped; chick: frames left to live
};

constexpr int MAX_MONSTERS = 32;

constexpr int32_t MONSTER_BLOBBA = 1;
constexpr int32_t MONSTER_WALKER = 2;
constexpr int32_t MONSTER_BAT = 3;
constexpr int32_t MONSTER_SQUASHED_BAT = 4;
constexpr int32_t MONSTER_GLIDER = 5;
constexpr int32_t MONSTER_BRUTE = 6;
constexpr int32_t MONSTER_CHICKEN = 7;
constexpr int32_t MONSTER_HOPPER = 8;
constexpr int32_t MONSTER_BOBBER = 9;
constexpr int32_t MONSTER_CHICK = 10;
constexpr int32_t MONSTER_BIG_CHICKEN = 11;

// Chicken modes.
constexpr int32_t CHICKEN_IDLE = 0;
constexpr int32_t CHICKEN_ALERTED = 1;
constexpr int32_t CHICKEN_ESCAPING = 3;

// Energy a touch costs: a fifth of a full store, or half of it.
constexpr int32_t WEAK_DAMAGE = 29760;
constexpr int32_t STRONG_DAMAGE = 74400;

void setMonster(Monster* m, int32_t x, int32_t y, int32_t type);
// Sets up the lowest free slot; 1 on success, 0 when all are busy.
int32_t startMonster(int32_t x, int32_t y, int32_t type);
void killMonster(Monster* m);
// Moves every active monster one frame and settles its contact with the hero.
void updateMonsters(Figure* fig);
void updateMonster(Monster* m, Figure* fig);
// The chicken's escape: back on its line and running right at 3 pixels per frame.
void chickenEscape(Monster* m);
// The chicken looks around only on frames that are drawn: the idle one hops a
// pixel and the alerted one runs off after 84 frames. Called once for every
// frame the game draws, whether or not its pixels are made.
void chickensOnDrawnFrame();
void chickenOnDrawnFrame(Monster* m);
