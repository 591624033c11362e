// The hiscore table: ten best scores with names, kept in hiscores.dat under a
// chained-XOR scrambling. Loading rejects an implausible table, gives unnamed
// rows fresh default names, and honours the names SKIPPY and CLASSIC.
#pragma once

#include <array>
#include <cstdint>

constexpr int NUM_HISCORES = 10;
constexpr int NUM_SCORE_NAMES = 36;
constexpr int HISCORE_NAME_SIZE = 9;  // 8 characters and the terminating NUL
constexpr int HISCORE_ENTRY_SIZE = 16;
constexpr int HISCORE_FILE_SIZE = NUM_HISCORES * HISCORE_ENTRY_SIZE;
// Seed of the file's chained XOR; files written with another seed do not read.
constexpr uint8_t HISCORE_SEED = 0x5C;
// Highest score a table entry may hold. No game can pass it: the score stops
// at 99999, so only an edited file does.
constexpr int32_t PLAUSIBLE_SCORE = 99999;

constexpr uint8_t KIND_PLAYER = 0;   // entered by a player
constexpr uint8_t KIND_DEFAULT = 1;  // default name, drawn anew at every load
constexpr uint8_t KIND_CHEATER = 2;  // the table was found tampered with

// One row, laid out as in the file: name, kind, two unused bytes, score.
struct HiscoreEntry {
    char name[HISCORE_NAME_SIZE];  // NUL-terminated and NUL-filled; name[8] is always 0
    uint8_t kind;                  // KIND_PLAYER, KIND_DEFAULT or KIND_CHEATER
    uint8_t unused[2];             // carried along unchanged, 0 as written by the game
    int32_t score;                 // little-endian in the file
};
static_assert(sizeof(HiscoreEntry) == HISCORE_ENTRY_SIZE, "a table row is 16 bytes");

extern std::array<HiscoreEntry, NUM_HISCORES> hiscores;               // best first; row 9 is the lowest
extern const std::array<const char*, NUM_SCORE_NAMES> score_names;  // default names, 3..8 characters

// Chained XOR: each stored byte is the seed XOR every plain byte up to it.
void codebuf(uint8_t* buffer, int32_t length, uint8_t seed);
void decodebuf(uint8_t* buffer, int32_t length, uint8_t seed);

// Reads and checks hiscores.dat; only without a file is the table reset and
// written. A file that is there but cannot be read is left alone for the
// run: the table of defaults plays in memory and nothing is written over it.
void loadHiscores();
// Inserts a player's entry below any equal score, writes the file and
// returns the row 0..9 it went to.
int32_t saveHiscores(int32_t newScore, const char* name);
// Ten default entries, written at once.
void resetHiscores();
// Writes the table, scrambled, to hiscores.dat.
void saveBuffer();
