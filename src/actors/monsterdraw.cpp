// Monster drawing (first cut: nothing drawn).
#include "actors/monsterdraw.h"

void drawMonsters()
{
}
