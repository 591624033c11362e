// The game's screen on SDL's dummy video driver, for tests that run real
// loops and draw: the 320x240 surface, the colours, a black frame, and a
// pacer that never waits.
#pragma once

void openDummyScreen();
