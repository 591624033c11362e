// The sound effects the hero sets off, by their number in the effect
// catalogue: steps, pickups, doors, blocks and deaths.
#pragma once

#include <cstdint>

constexpr int32_t SFX_JUMP = 0;
constexpr int32_t SFX_KLONK = 1;
constexpr int32_t SFX_DOUGHNOUT = 3;
constexpr int32_t SFX_DRINK = 4;
constexpr int32_t SFX_OPENDOOR = 5;
constexpr int32_t SFX_CLOSEDOOR = 6;
constexpr int32_t SFX_BELLYNOISE = 7;
constexpr int32_t SFX_FART = 8;
constexpr int32_t SFX_CHECKPOINT = 10;
constexpr int32_t SFX_1UP = 11;
constexpr int32_t SFX_FOOTGATEWAY = 12;
constexpr int32_t SFX_FOODOVERKILL = 13;
constexpr int32_t SFX_LANDING = 18;
constexpr int32_t SFX_SPIKEDEAD = 20;
constexpr int32_t SFX_SQUEEZED = 21;
constexpr int32_t SFX_FALLINTOHOLE = 22;
constexpr int32_t SFX_LADDERCLIMB = 25;
