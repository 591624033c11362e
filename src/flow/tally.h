// The level-complete tally: over the darkened, living scene the food, life
// and warp bonuses appear one by one and join the score, then the player
// acknowledges with any key, a button or a click; Escape cuts it short.
#pragma once

#include "figure/figure.h"

#include <cstdint>

constexpr int32_t TALLY_FIRST = 192;     // first timed frame; above 80 so no get-ready text shows
constexpr int32_t TALLY_LAST = 391;      // last of the 200 timed frames
constexpr int32_t TALLY_FOOD_AT = 242;   // frame adding the food bonus
constexpr int32_t TALLY_LIFE_AT = 292;   // frame adding the life bonus
constexpr int32_t TALLY_WARP_AT = 342;   // frame adding the warp bonus

// The three bonuses, fixed when the tally starts.
struct TallyBonus {
    int32_t food;  // energyLeft / 744: 0..200
    int32_t life;  // 20 a life up to 9 lives, else 199
    int32_t warp;  // 100 after a warp, else 0
};

// The bonuses earned by the hero leaving the level now.
void tallyBonuses(const Figure* fig, TallyBonus* bonus);
// Adds a bonus while the score is below the cap, capping the sum.
void addBonus(int32_t bonus);
// Logic of timed frame t: the controls are dropped, a bonus due at t is added.
void tallyFrame(const TallyBonus* bonus, int32_t t);
// Adds every bonus still due after timed frame t: Escape ends the tally early.
void tallyRest(const TallyBonus* bonus, int32_t t);
// 1 once the player acknowledged the tally: a bound control held, any key or
// button pressed, a click or Escape.
int32_t tallyAcknowledged();
// Message number of the tally's title for the level just left.
int32_t tallyTitle(int32_t lvl, int32_t madeIt);
// Counts the bonuses of a won level; returns once the player has acknowledged it.
void showMadeIt(Figure* fig);
