// The level loop: the title level, levels 1 to 34, lives, game over and the
// finale. run() plays whole games; the steps below are its parts.
#pragma once

#include "figure/figure.h"

#include <array>
#include <cstdint>

constexpr int32_t GET_READY_FRAMES = 80;  // the hero appears on frame 81 of a level

// How a run of one level ended.
enum RunEnd : int32_t {
    RUN_ON = 0,
    RUN_LIFE_LOST,
    RUN_LEVEL_COMPLETE,
    RUN_ESCAPE,
    RUN_MENU_CHOICE,
};

extern const std::array<const char*, 35> levelNames;  // map of each level, "level00".."level34"
extern void (*levelFrameHook)();  // called after every frame of a level run when set (the attract mode)
// The title menu's share of a title frame, filled in at start-up by the menu
// (useTitleMenu) so that the frame loop needs nothing from the screens above
// it: the frame's input, 1 when an item that leaves the title was chosen, and
// the page drawn over the scene. Unset, a title frame shows only the scene.
extern int32_t (*titleMenuInput)(Figure* fig, int32_t frameNo);
extern void (*titleMenuDraw)(int32_t frameNo);
extern int32_t titleOverLevel;    // 1 while a level plays behind the title (the attract mode): the title's page in place of the HUD, 0/1

// The whole game after the intro screens; returns when the player quits.
void run(int32_t testFlag);
// Game-start reset of the controls, cheats, actors and scores.
void initVars();
// The title reset: scores, lives, the menu page and the scroller.
void initVars0(int32_t rank);
// Rewrites the scroller's sentence about the controls when the bindings have
// changed since it was written (and sets the scroller up the first time).
void refreshScroller();
// Music track of a level: 0 on the title, then one track per four levels.
int32_t levelTrack(int32_t lvl);
// y at which the hero starts: the start point dropped onto the first solid or
// ladder cell below it, or the start point itself when nothing below holds.
int32_t dropStartY(int32_t x, int32_t y);
// Loads the level and places the hero (testFlag: the test map).
void startLevel(Figure* fig, int32_t testFlag);
// One frame of a level; RUN_ON while the level goes on.
int32_t levelFrame(Figure* fig);
// Settles the end of a level run and passes the transition; 1 when the game ends.
int32_t endRun(int32_t end, Figure* fig, int32_t testFlag);
