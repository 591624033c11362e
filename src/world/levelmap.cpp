// Loading level maps.
#include "world/levelmap.h"

void freeLevelMap()
{
}
