// What the level loop and the title share beyond the play state: the music
// module of the level's track and the title scroller.
#pragma once

#include <cstdint>

typedef struct _ModPlugFile ModPlugFile;

extern ModPlugFile* music;      // module of the level's track, null between levels when a new one is due
extern const char* scroller;    // title scroller text, message 106 once set
extern int32_t scrollidx;       // first character shown by the scroller, 0..scrollmax - 1
extern int32_t scrolldx;        // pixel phase of the scroller, 0..15
extern int32_t scrollmax;       // length of the scroller text
