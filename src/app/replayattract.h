// The attract mode: after 30 seconds on the title without input, one of the
// shipped replays plays behind the title picture until any input, then the
// title goes on exactly where it was.
#pragma once

#include <cstdint>

constexpr int32_t ATTRACT_SECONDS = 30;
constexpr int NUM_ATTRACT_REPLAYS = 34;  // replays/level01.rpl .. level34.rpl, the missing ones skipped

extern int32_t attractIdleFrames;  // title frames without input, 0..ATTRACT_SECONDS x rate
extern int32_t attractRunning;     // 1 while a replay plays behind the title
extern int32_t attractNext;        // which shipped replay plays next, 0..NUM_ATTRACT_REPLAYS - 1

// Called by the control poll's hook: notes the player's input, and during a
// demonstration puts the replay's frame in place; any input ends it.
void attractPoll();
// Called after each frame of a level run: counts the title's idle frames and
// plays a demonstration when one is due.
void attractCheck();
