// The text form of a level: 15 rows of characters, one per cell, read through
// a legend shared by all levels, with a few header lines before the grid.
// Used by the level compiler and by the tests that draw maps as text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t MIN_LEVEL_COLUMNS = 20;  // one screen

enum LevelKind : int32_t {
    LEVEL_PLAY = 0,   // needs a start marker and an exit or end marker
    LEVEL_TITLE = 1,  // no hero: no markers needed
    LEVEL_BOSS = 2,   // ends with the boss: needs only a start marker
};

// Character to tile code; -1 for characters the legend does not know.
struct Legend {
    std::array<int32_t, 256> code;
};

struct LevelError {
    int32_t line;    // 1-based line of the source, 0 when not tied to a line
    int32_t column;  // 1-based column, 0 when not tied to a column
    std::string message;
};

struct LevelSource {
    int32_t kind = LEVEL_PLAY;
    int32_t columns = 0;
    std::vector<uint8_t> cells;  // column-major, 15 per column, as in the level file
};

// Reads "CHAR CODE" lines ('#' starts a comment) into an empty legend.
// Returns 1, or 0 with err filled.
int parseLegend(const std::string& text, Legend* legend, LevelError* err);

// Reads a level source; the legend is extended by the level's own entries.
// Returns 1, or 0 with err filled for the first fault found.
int parseLevelSource(const std::string& text, const Legend& shared, LevelSource* out, LevelError* err);
