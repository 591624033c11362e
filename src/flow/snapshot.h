// Saving and restoring the whole state of a level in play, so that the
// automated player can try several inputs from one moment and a test can
// prove that nothing the frame depends on lives outside the snapshot.
#pragma once

#include "actors/actors.h"
#include "figure/figure.h"
#include "figure/movement.h"
#include "input/controls.h"
#include "world/levelmap.h"
#include "world/playstate.h"
#include "world/scroll.h"

#include <array>
#include <cstdint>
#include <vector>

// The C library generator's state: a header word and 31 words of history.
constexpr int RANDOM_STATE_WORDS = 32;

// The game state's records, copied whole: a field added to one of them is
// saved and restored with no further edit. The loose values after them
// belong to the title scroller, the overlay blink and the pacer.
struct Snapshot {
    Figure hero;
    Heading heading;
    PlayState play;
    Camera camera;
    LevelMap levelMap;  // its mapData is not used: the cells are copied below
    std::vector<Cell> cells;
    Actors actors;
    Controls controls;
    int32_t scrollidx, scrolldx, ticker, skipFrame;
    std::array<int32_t, RANDOM_STATE_WORDS> random;
};

// Seeds the C library generator (the same sequence as srand) in a state the
// snapshots can copy.
void seedRandom(uint32_t seed);
void saveRandom(int32_t* out);
void restoreRandom(const int32_t* in);

void saveSnapshot(Snapshot* s);
// 0 when the snapshot belongs to a map of another size (another level).
int32_t restoreSnapshot(const Snapshot* s);
