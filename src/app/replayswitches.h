// The switches of the replays and the tests: -record FILE, -play FILE,
// -script FILE, -seed N, -level N, -headless, -shot N and -statelog FILE.
#pragma once

#include <array>
#include <cstdint>

constexpr int MAX_SHOTS = 64;

struct ReplaySwitches {
    const char* recordPath;    // -record, null when absent
    const char* playPath;      // -play
    const char* scriptPath;    // -script
    const char* stateLogPath;  // -statelog
    int32_t seedGiven;         // 1 after -seed
    uint32_t seed;
    int32_t headless;          // 1 after -headless
    int32_t startLevel;        // -level N, -1 none
    std::array<int32_t, MAX_SHOTS> shots;  // -shot N: frames to save as pictures
    int32_t shotCount;
};

// Reads the switches into s, leaving the others to their own readers; 0 after
// a message when a value is missing or out of range, or -play is combined
// with -record or -script.
int32_t readReplaySwitches(int argc, char** argv, ReplaySwitches* s);
