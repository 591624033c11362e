// Special tiles (first cut: the water test).
#include "figure/specialtiles.h"

#include "world/collision.h"

int32_t isWet(const Figure* fig)
{
    const int32_t code = getBlockAtPos(fig->x + 8, fig->y + 8);
    return code == 145 || code == 146 || (code >= 160 && code <= 168);
}
