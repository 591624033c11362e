// The still pictures around a game: the two story pages before level 1 and
// the finale after level 34, followed by the hiscore name entry.
#pragma once

#include "figure/figure.h"

#include <cstdint>

// 1 once the finale picture may go: a key, a click, or a joystick button
// other than button 0 since the picture appeared.
int32_t finaleDismissed();
// The two story pictures; Escape goes back to the title and sets *musicReload.
void drawGameIntro(int32_t* musicReload);
// The finale after the last level, then the name entry and the title reset.
void showFinale(Figure* fig);
