// The scroll window: the view's position in the level, moved one pixel at a
// time, and the tile scanner that turns spawn codes into actors.
#pragma once

#include <cstdint>

// Where the view stands. The state hash folds it whole.
struct Camera {
    int32_t step = 0;  // world x of the screen's left edge, 0..(mapLength - 20) x 16
};
extern Camera camera;

// Scans the column holding world x (ignored outside the map). With spawnFlag 0
// chicken markers are removed without effect.
void tileScan(int32_t x, int32_t spawnFlag);
// n one-pixel steps to the right, scanning the column 16 pixels beyond the view.
void moveForward(int32_t n);
// n one-pixel steps to the left, scanning the column 16 pixels before the view.
void moveBackward(int32_t n);
// Clears the monster table before a level load.
void killMonsters();
