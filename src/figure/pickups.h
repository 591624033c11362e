// The hero's resources and what he picks up: energy (hunger and health in
// one), score and lives, food and extra lives, and what too much food does.
#pragma once

#include "figure/figure.h"

#include <cstdint>

constexpr int32_t ENERGY_STAND = 20;   // a frame without a horizontal move
constexpr int32_t ENERGY_MOVE = 40;    // a frame moving, or pushing against a wall
constexpr int32_t ENERGY_JUMP = 80;    // starting a jump
constexpr int32_t MAX_SCORE = 99999;
constexpr int32_t MAX_LIVES = 99;

// Takes n from the energy store, never below 0.
void decreaseEnergy(int32_t n);
// Adds n to the energy store, never above a full store; returns the new value.
int32_t increaseEnergy(int32_t n);
// Adds n points, never above 99999.
void addScore(int32_t n);
// One more life with the "1up" sound, never above 99.
void addLife();
// Counts one food item eaten: points, the warning, the fart, death by overeating.
void eatStar(Figure* fig);

// Tile steps of a frame of movement: the extra-life and food cells under the figure's centre.
void extraLifeStep(Figure* fig);
void foodStep(Figure* fig);
// The fart's frame: its pictures and its end, while more than 17 items were eaten.
void fartStep(Figure* fig, int32_t starsAtFrameStart, int32_t movedRight);
