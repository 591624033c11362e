// The options page of the title menu: key and pad configuration, the two
// volumes, USE UP TO JUMP, the sound check, RESET TO DEFAULT and BACK TO MENU.
// The configuration file is written on BACK TO MENU, and only after a change.
#pragma once

#include <cstdint>

constexpr int32_t NUM_OPTION_LINES = 8;
constexpr int32_t OPTION_DELAY = 10;  // frames before the page reads the controls again

constexpr int32_t LINE_KEYS = 0;
constexpr int32_t LINE_PAD = 1;
constexpr int32_t LINE_MUSIC = 2;
constexpr int32_t LINE_SFX = 3;
constexpr int32_t LINE_UP2JUMP = 4;
constexpr int32_t LINE_SOUNDCHECK = 5;
constexpr int32_t LINE_RESET = 6;
constexpr int32_t LINE_BACK = 7;

extern int32_t cfgIndex;    // cursor line 0..7; while a configuration runs, 0 keys or 1 pad
extern int32_t cfgCount;    // frames of input delay left, 0..10
extern int32_t cfgChanged;  // 1: write the configuration file on BACK TO MENU
extern int32_t cfgStatus;   // 1 while a key or pad configuration runs
extern int32_t cfgHeldMoved;  // KEY_* directions that acted while held; their release acts no more
extern int32_t curMusic;    // track 0..9 on the SOUNDCHECK line

// Puts the page in its opening state: cursor on the first line, nothing changed.
void openOptions();
// Hit test of a click against the option lines.
void optionsMouse();
// One frame of the page's input from the released and held controls.
void optionsInput();
// A volume percentage one step up (direction > 0) or down, within 0..100.
int32_t stepVolume(int32_t percent, int32_t direction);
// Draws the page (or the configuration prompt) over the darkened scene.
void drawOptionsPage();
