// Replays: a run recorded as the control state of every frame and played
// back bit for bit, with state hashes that find the first frame where a
// playback drifts; the switches that record, play, seed and run headless.
#pragma once

#include <array>
#include <cstdint>

// Version 2 adds the per-frame trace; files of version 1 still play.
constexpr int32_t REPLAY_VERSION = 2;
constexpr int32_t REPLAY_OLDEST_VERSION = 1;
constexpr int MAX_REPLAY_RUNS = 65536;     // runs of equal frames in one replay
constexpr int MAX_REPLAY_CHECKS = 65536;   // per-second hashes: 18 hours at 60 Hz
constexpr int MAX_REPLAY_TRACE = 1 << 22;  // per-frame hashes: 19 hours at 60 Hz
constexpr int MAX_SHOTS = 64;

// Where a replay begins.
constexpr int32_t START_PROGRAM = 0;  // at program start: intro screens, title, menus
constexpr int32_t START_LEVEL = 1;    // straight into a level after a fresh game start
constexpr int32_t START_TEST = 2;     // the test map played as the level given, or -t from program start (-1)

// The input state of one frame as the control poll leaves it.
struct ReplayFrame {
    int32_t keys;     // held controls, KEY_* bits
    int32_t typed;    // the control released, 0 none
    int32_t sym;      // key symbol of the latest press
    int32_t jbutton;  // latest joystick button, -1 after a key
    int32_t mouse;    // latest click's button + 1, 0 none
    int32_t mx, my;   // latest click on the 320 x 240 surface, -1 none
    int32_t done;     // quit request, 0/1
    int32_t closed;   // the window was closed, 0/1
    int32_t music;    // a module was playing, 0/1: its end is timed by the sound card, not the game
    int32_t skip;     // the pacer asked this frame not to draw, 0/1
};

struct ReplayRun {
    int32_t count;  // frames in the run, 1 or more
    ReplayFrame frame;
};

struct ReplayCheck {
    int32_t frame;  // frame index, a multiple of the rate
    uint64_t hash;  // stateHash() when that frame's input was read
};

struct Replay {
    int32_t version;
    int32_t start;     // START_*
    int32_t level;     // level played from a level start, 0 from program start, -1 test mode
    uint32_t seed;     // random seed
    int32_t rate;      // 60 or 50 frames per second
    int32_t frames;    // frames recorded
    int32_t runCount;
    int32_t checkCount;
    int32_t hasFinal;  // 1 when finalHash holds the state at the end
    uint64_t finalHash;
    int32_t traceCount;  // frames 0..traceCount-1 have a trace hash
    std::array<ReplayRun, MAX_REPLAY_RUNS> runs;
    std::array<ReplayCheck, MAX_REPLAY_CHECKS> checks;
    // The low 16 bits of frameHash() as each frame's input was read: a
    // drift is found at the first frame whose state differs.
    std::array<uint16_t, MAX_REPLAY_TRACE> trace;
};

// Results of reading a replay file.
enum ReplayError : int32_t {
    REPLAY_OK = 0,
    REPLAY_CANT_OPEN,
    REPLAY_NOT_A_REPLAY,   // the first line is not the format's
    REPLAY_BAD_VERSION,
    REPLAY_BAD_LINE,       // a line that does not parse, or a value out of range
    REPLAY_TOO_LONG,       // more runs or checks than a replay holds
    REPLAY_TRUNCATED,      // the file ends before its "end" line
    REPLAY_BAD_COUNT,      // the runs do not add up to the frames announced
    REPLAY_LONG_LINE,      // a line longer than any line of the format
    REPLAY_NUL_BYTE,       // a NUL byte: not a text file
};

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

// One file, one reader, one writer. The reader fills r and reports the line
// of a failure through errorLine (0 when not tied to a line).
ReplayError readReplay(const char* path, Replay* r, int32_t* errorLine);
// Writes the replay through a temporary file and a rename; 1 on success, 0
// after one line on standard error saying why not, the old file untouched.
int32_t writeReplay(const char* path, const Replay* r);
const char* replayErrorText(ReplayError e);

// An empty replay with the given header.
void clearReplay(Replay* r, int32_t start, int32_t level, uint32_t seed, int32_t rate);
// Appends one frame, merging it into the last run when equal; 0 when full.
int32_t appendFrame(Replay* r, const ReplayFrame* f);
// The frame at an index, or null past the end. Walks forward from the last
// lookup, so reading frames in order costs nothing per frame.
const ReplayFrame* replayFrameAt(const Replay* r, int32_t index);

// Reads -record FILE, -play FILE, -script FILE, -seed N, -level N, -headless,
// -shot N and -statelog FILE. Loads a replay or script to play; 0 with a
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
// The status of a run ended from outside (the window closed, SIGTERM,
// SIGINT): 1 when it records, plays, follows a script or plays one level,
// for such a run did not finish; 0 in plain play.
int32_t interruptedStatus();
// Ends the program at such a request, the way replayExit does.
[[noreturn]] void quitInterrupted();
