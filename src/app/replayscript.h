// Input scripts: a player written down for the end-to-end tests. Each line
// presses, holds or waits, and "wait" and "expect" look at the game state, so
// a script follows the screens however many frames each one takes. Keys
// reach the game as key events through the control state's own handler.
//
//   # comment
//   tapwait start level=1      tap START every 20 frames until level is 1
//   wait frameNo>80            nothing pressed until the condition holds
//   hold right 60              hold RIGHT (or right+jump, ...) for 60 frames
//   holdwait right death!=0    hold RIGHT until the condition holds
//   tap start                  press for one frame, release the next
//   idle 30                    nothing pressed for 30 frames
//   type ABC                   press and release the keys of a text
//   expect paused=1 workflow=2 stop with status 1 unless the state is so
//   shot pause.bmp             the last picture drawn, as a BMP file
//   play FILE                  the input frames of a replay file
//
// Conditions compare a value with = != < <= > >=; the values: poll, level,
// frameNo, workflow, paused, escape, lives, score, energy, air, x, y, active,
// death, madeIt, step, boss, bossEnergy, hsRank, saved.
#pragma once

#include "app/replay.h"

#include <cstdint>

// Reads a script; 0 with a message on standard output when it does not read.
int32_t loadInputScript(const char* path);
// The input of the poll at `index`: key events handed to the control state,
// or, while a replay file plays, the recorded frame to put in place (the
// result; null otherwise). Ends the program when the script is over or an
// expectation fails.
const ReplayFrame* scriptPoll(int32_t index);
// 1 when every command has run: the program may end with the last one.
int32_t scriptOver();
// Line of the command running.
int32_t scriptLine();
