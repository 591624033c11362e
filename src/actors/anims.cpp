// Tile animations (first cut: the table).
#include "actors/anims.h"

std::array<Anim, MAX_ANIMS> aos{};

int32_t startAnim(int32_t, int32_t, int32_t)
{
    return 0;
}

int32_t isAnimStarted(int32_t, int32_t, int32_t)
{
    return 0;
}

int32_t updateAnims()
{
    return 0;
}
