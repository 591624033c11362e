// The play state's storage; the level loop resets and advances it.
#include "world/playstate.h"

PlayState play;
