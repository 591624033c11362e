// The frame pacer: holds every frame loop at 60 (or 50) frames per second by
// filling groups of three frames to 50 ms (60 ms), and asks the next frame to
// skip drawing when the program falls behind, never more than twice in a row.
#pragma once

#include <cstdint>

extern int32_t set50HZMode;    // command-line choice: 1 = 50 frames per second
extern int32_t use50HzMode;    // copy of set50HZMode taken at each initFPS
extern int32_t skipFrame;      // 1 = the next frame must neither draw nor present
extern int32_t framesSkipped;  // renders skipped in a row, 0..2
extern int32_t cntFrames;      // position of the current frame inside its group, 0..2
extern int32_t fpsSum;         // lateness carried by the current frame, ms
extern uint32_t fpsCurTick;    // tick taken at the end of the previous controlFPS
extern uint32_t fpsGrpTick;    // tick at which the current group of three began

// The clock the pacer reads and waits on. The defaults use the media layer's
// millisecond counter; tests put a fake counter here.
extern uint32_t (*fpsTicks)();
// Returns once fpsTicks() has reached `target` (or has wrapped below `from`).
extern void (*fpsWaitUntil)(uint32_t from, uint32_t target);
// When nonzero, controlFPS never waits (headless fast runs).
extern int32_t fpsNoWait;

void initFPS();
void controlFPS();

// The default clock, exposed so a test can put it back.
uint32_t fpsSystemTicks();
void fpsSystemWaitUntil(uint32_t from, uint32_t target);
