// The game loop over the title level and the playable levels.
#include "flow/gameloop.h"

void run(int32_t)
{
}
