// The play state the rules, the screens and the saved files share: level,
// score, lives, hunger, breath, the pause and leave requests and the cheats.
#pragma once

#include <cstdint>

struct CheatStruct {
    int32_t noDeadlyTiles;  // lethal tiles become solid block 20 when a level loads
    int32_t sixLives;       // every reset gives 6 lives
    int32_t fullBellyLook;  // the hero always wears the full-belly pictures
    int32_t fastHero;       // normal walkSpeed 4 instead of 3
    int32_t canSkip;        // the pause menu offers SKIP LEVEL
    int32_t skipRequest;    // a level skip is pending
    uint8_t codePos;        // position 0..5 inside the cheat sequence being typed
};

constexpr int32_t START_ENERGY = 148800;
constexpr int32_t START_AIR = 1500;
constexpr int32_t LAST_LEVEL = 34;

extern int32_t level;           // 0 title, 1..34 playable, 35 for an instant after 34, -1 test mode
extern int32_t score;           // 0..99999
extern int32_t lives;           // 3, or 6 with the lives cheat, at every reset
extern int32_t energyLeft;      // hunger reserve, START_ENERGY at each level start, 0 starves
extern int32_t airLeft;         // breath reserve, START_AIR at each level start
extern int32_t flagInWater;     // 1 while the hero is under water
extern int32_t paused;          // 1 while the pause menu is open
extern int32_t escape;          // leave request
extern int32_t skipLevel;       // SKIP LEVEL chosen; the control poll turns it into skipRequest
// The title's values of workflow: the item or page it shows.
constexpr int32_t TITLE_PRESS_START = 0;
constexpr int32_t TITLE_NEW_GAME = 1;
constexpr int32_t TITLE_CONTINUE = 2;
constexpr int32_t TITLE_HISCORES = 3;
constexpr int32_t TITLE_OPTIONS = 4;
constexpr int32_t TITLE_EXIT = 5;
constexpr int32_t TITLE_HISCORE_PAGE = -3;
constexpr int32_t TITLE_OPTIONS_PAGE = -4;

extern int32_t workflow;        // title: 0 PRESS START, 1..5 menu item, -3 hiscores, -4 options; play: pause item
extern int32_t saved;           // last completed level in the savegame, 0 none
extern int32_t hsRank;          // row of the latest hiscore entry, -1 none
extern int32_t t2go;            // frames the time2go warning stays up
extern char messageString[256]; // current on-screen message, empty = none
extern int32_t pooAction;       // show the accident picture instead of a message
extern int32_t drawBackground;  // draw the level's background picture
extern CheatStruct cheatStruct;
