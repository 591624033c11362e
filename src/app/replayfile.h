// The replay file: a run recorded as the control state of every frame, with
// the state hashes that find where a playback drifts. One reader, one writer.
//
// The file is text, one item a line:
//   GRUMOK REPLAY 2
//   start level 1            (or "start program", or "start test 34")
//   seed 1234
//   rate 60
//   frames 2400
//   run 81                   (81 frames like the one before)
//   run 30 keys=0x20 sym=275 (only the fields that changed are written)
//   check 60 0123456789abcdef
//   trace 60 1a2b3c4d...     (frames 60 on: 4 hex digits of frameHash() each)
//   final 0123456789abcdef
//   end
#pragma once

#include <array>
#include <cstdint>

constexpr int32_t MAX_REPLAY_FRAMES = 1 << 30;  // frames in one replay
// Version 2 adds the per-frame trace; files of version 1 still play.
constexpr int32_t REPLAY_VERSION = 2;
constexpr int32_t REPLAY_OLDEST_VERSION = 1;
constexpr int MAX_REPLAY_RUNS = 65536;     // runs of equal frames in one replay
constexpr int MAX_REPLAY_CHECKS = 65536;   // per-second hashes: 18 hours at 60 Hz
constexpr int MAX_REPLAY_TRACE = 1 << 22;  // per-frame hashes: 19 hours at 60 Hz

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

// Reads a decimal number within low..high; false for anything else.
bool parseBoundedInt(const char* text, int64_t low, int64_t high, int64_t* out);
