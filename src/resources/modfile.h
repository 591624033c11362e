// ProTracker modules: the writer used by the music tool (31 samples, 4
// channels, 64-row patterns, the "M.K." signature) and the check every module
// passes before the game hands it to the music library.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

constexpr int MOD_SAMPLES = 31;
constexpr int MOD_CHANNELS = 4;
constexpr int MOD_ROWS = 64;
constexpr int MOD_MAX_ORDERS = 128;
constexpr int MOD_MAX_PATTERNS = 64;
constexpr int MOD_NOTES = 36;                 // C-1 .. B-3
constexpr int32_t MOD_MAX_SAMPLE_BYTES = 131070;

struct ModSample {
    char name[23];             // NUL-terminated, at most 22 characters
    int32_t finetune;          // -8..7
    int32_t volume;            // default volume, 0..64
    int32_t loopStart;         // bytes, even
    int32_t loopLength;        // bytes, even; 0 for no loop
    std::vector<int8_t> data;  // even length, at most MOD_MAX_SAMPLE_BYTES
};

struct ModCell {
    int32_t sample;  // 1..31, 0 for none
    int32_t period;  // Amiga period, 0 for no note
    int32_t effect;  // 0..15
    int32_t param;   // 0..255
};

typedef std::array<ModCell, MOD_ROWS * MOD_CHANNELS> ModPattern;  // row-major

struct ModSong {
    char title[21];  // NUL-terminated, at most 20 characters
    std::array<ModSample, MOD_SAMPLES> samples;
    std::vector<ModPattern> patterns;
    std::vector<int32_t> orders;  // pattern numbers, 1..128 entries
};

// The period of note 0..35 (C-1 .. B-3) at finetune 0.
int32_t modPeriod(int note);
// Returns the module's bytes in *out, or false when the song breaks a limit above.
bool buildMod(const ModSong* song, std::vector<uint8_t>* out);
// Writes the module to a file; false when it breaks a limit or cannot be written.
bool saveMod(const char* path, const ModSong* song);

// Checks a module before the music library sees it: only a 4-channel,
// 31-sample ProTracker module whose order table, patterns and samples add up
// to exactly its size. True with the bytes to hand the library in *clean
// (title and sample names blanked, so that no other loader of the library
// recognises its signature in them); false with *why saying what is wrong.
bool checkModule(const uint8_t* data, int32_t size, std::vector<uint8_t>* clean, const char** why);
