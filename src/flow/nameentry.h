// The hiscore name entry: over the darkened last frame of the level the
// player spells a name of up to 8 letters with the directions, the letter
// keys or the mouse, and the entry goes into the hiscore table.
#pragma once

#include <cstdint>

struct Figure;

constexpr int NAME_CELLS = 8;
constexpr int32_t NAME_INPUT_DELAY = 10;  // extra frames drawn after an edit before the controls count again

// The state of one name entry.
struct NameEntry {
    char name[NAME_CELLS + 1];    // cells '.' (never visited), ' ' or 'A'..'Z', then NUL
    char cursor[NAME_CELLS + 1];  // '-' under the marked cell, spaces elsewhere, then NUL
    int32_t k;                    // marked cell 0..7; 8 only while finishing
    int32_t typed;                // 1 after a letter key was stored at k: the next goes to k + 1
    int32_t nameX;                // left x of the name row as last drawn, for mouse hits
    int32_t inputDelay;           // frames to draw before the controls are read again, 0..10
};

// "........" with the underline under the first cell.
void startNameEntry(NameEntry* e);
// One turn's edits from the control state (a click in lastMouse/lastmx/lastmy,
// the held lastKey, a letter in lastKeySym). Returns 1 when the entry is
// finished with all 8 cells, 0 to go on.
int32_t editName(NameEntry* e);
// Confirmation: the name ends after the marked cell.
void cutName(NameEntry* e);
// Runs the entry when score beats the lowest row; returns the row it went
// to, or -1 (also left in hsRank) when the score does not qualify.
int32_t checkHiscore(const Figure* fig);
