// Recording and playing back runs: the hook at the end of every control
// poll, the checks of the state hashes, and the runs the switches ask for.
#pragma once

#include "app/replayfile.h"

#include <cstdint>

// Modes of the control poll's hook, combinable.
constexpr int32_t REPLAY_PLAY = 1;      // frames come from `replay`
constexpr int32_t REPLAY_FEED = 2;      // frames come from replayFeed (the automated player)
constexpr int32_t REPLAY_RECORD = 4;    // each frame is appended to `replay`
constexpr int32_t REPLAY_HEADLESS = 8;  // no waits, no skips, effects cut at every frame
constexpr int32_t REPLAY_SCRIPT = 16;   // frames come from an input script

extern Replay replay;             // the replay being played or recorded
extern int32_t replayMode;        // REPLAY_* bits, 0 for a normal game
extern int32_t replayFrameIndex;  // frames polled since the replay began
extern int32_t replayFirstDrift;  // first frame whose state, as its input was read, differed; -1 none
extern int32_t replayWrongFrame;  // the frame whose run made the first difference, -1 none or not known
extern ReplayFrame replayFeed;    // the frame REPLAY_FEED hands to the poll
extern int32_t startLevelSwitch;  // -level N: the level to start at, -1 none

// Reads the switches (see replayswitches.h) and acts on them: loads the
// replay or script to play, chooses the modes, opens the state log; 0 with a
// message when a switch is unusable.
int32_t parseReplaySwitches(int argc, char** argv);
// The seed for start-up: the replay's, the -seed switch's, or the clock's.
uint32_t startSeed();
// After start-up: silences the mixer in headless runs and installs the hook.
void replayBegin();
// The game from a level start (-level or a replay that starts at a level):
// a fresh game start, then that level until it is won, lost or left.
void runSingleLevel();
// Sets up the game start and the level the way runSingleLevel does, without playing it.
void beginSingleLevel(int32_t lvl, int32_t testMap, uint32_t seed);
// The state a replay that starts at a level was recorded from: a fresh
// game's counters and actor tables, the generator seeded, the level loaded.
// The music and the sounds are left as they are.
void startReplayLevel(int32_t lvl, int32_t testMap, uint32_t seed);
// 1 while a level start is asked for.
int32_t replayStartsAtLevel();
// Ends a replay run: writes the recording or compares the final hash and
// reports. Returns the exit status: 0, or 1 when a playback drifted or did
// not finish its level.
int32_t replayFinish();
// The draw surface as a 24-bit BMP, through the game's one BMP writer; false
// when it cannot be written.
bool saveScreenShot(const char* name);
// Puts a recorded frame's controls into the control state the loop reads:
// keys, the typed control, key symbol, button, mouse, `done` and frame skip
// (a closed window is not among them).
void applyControls(const ReplayFrame* f);
// The hook at the end of every control poll.
void replayPoll();
// Ends the program from inside a run (input used up, a script over or
// failed): finishes as replayFinish does, shuts down, exits with `status`,
// or with 1 when the finish found a fault.
[[noreturn]] void replayExit(int32_t status);
// Ends the program with `status`, after shutdown.
[[noreturn]] void endProgram(int32_t status);
// The status of a run ended from outside (the window closed, SIGTERM,
// SIGINT): 1 when it records, plays, follows a script or plays one level,
// for such a run did not finish; 0 in plain play.
int32_t interruptedStatus();
// Ends the program at such a request, the way replayExit does.
[[noreturn]] void quitInterrupted();
