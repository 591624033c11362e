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

// The title's values of workflow: the item or page it shows.
constexpr int32_t TITLE_PRESS_START = 0;
constexpr int32_t TITLE_NEW_GAME = 1;
constexpr int32_t TITLE_CONTINUE = 2;
constexpr int32_t TITLE_HISCORES = 3;
constexpr int32_t TITLE_OPTIONS = 4;
constexpr int32_t TITLE_EXIT = 5;
constexpr int32_t TITLE_HISCORE_PAGE = -3;
constexpr int32_t TITLE_OPTIONS_PAGE = -4;

// The play state. The fields up to frameNo are what the rules act on: the
// state hash folds them in this order, so a field added among them changes
// every replay's check values. The rest is saved by snapshots but not hashed.
struct PlayState {
    int32_t level = 0;                    // 0 title, 1..34 playable, 35 for an instant after 34, -1 test mode
    int32_t score = 0;                    // 0..99999
    int32_t lives = 3;                    // 3, or 6 with the lives cheat, at every reset
    int32_t energyLeft = START_ENERGY;    // hunger reserve, START_ENERGY at each level start, 0 starves
    int32_t airLeft = START_AIR;          // breath reserve, START_AIR at each level start
    int32_t flagInWater = 0;              // 1 while the hero is under water
    int32_t paused = 0;                   // 1 while the pause menu is open
    int32_t escape = 0;                   // leave request
    // Title: 0 PRESS START, 1..5 menu item, -3 hiscores, -4 options; play: pause item.
    int32_t workflow = 0;
    int32_t t2go = 0;                     // frames the time2go warning stays up
    int32_t pooAction = 0;                // show the accident picture instead of a message
    int32_t frameNo = 0;                  // frames since the level started
    int32_t skipLevel = 0;                // SKIP LEVEL chosen; the control poll turns it into skipRequest
    int32_t saved = 0;                    // last completed level in the savegame, 0 none
    int32_t hsRank = -1;                  // row of the latest hiscore entry, -1 none
    int32_t drawBackground = 1;           // draw the level's background picture
    // 1: stop the music at the next transition, load the level's track at the next start.
    int32_t musicReload = 1;
    int32_t savedTempo = 0;               // track tempo before a speed boost, 0 none
    CheatStruct cheatStruct = {};
    char messageString[256] = "";         // current on-screen message, empty = none
};
extern PlayState play;
