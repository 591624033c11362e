// The bound controls named the way the game's fonts can show them, so that
// every screen that tells a player which key does what tells the truth after
// any rebinding.
#pragma once

#include <cstdint>

constexpr int KEY_NAME_SIZE = 24;

// The name of a key symbol in upper case ("LEFT CTRL", "SPACE", "W"), or "?"
// for a key with no name.
void keyName(int32_t symbol, char* out, int size);
// The keys that jump: "LEFT CTRL OR SPACE", with " OR UP" under the USE UP TO
// JUMP option and the pad's jump button when a pad is open.
void jumpControlsText(char* out, int size);
// The keys that walk and climb: "ARROWS", or the four keys left, right, up, down.
void walkControlsText(char* out, int size);
// One line of at most `width` characters: "WALK: ARROWS  JUMP: LEFT CTRL OR
// SPACE", or only the jump part when both do not fit.
void controlsLine(char* out, int size, int width);
// The scroller's sentence: "ARROWS TO WALK AND CLIMB, LEFT CTRL OR SPACE TO
// JUMP, RETURN TO PAUSE, ESCAPE TO LEAVE".
void controlsSentence(char* out, int size);
