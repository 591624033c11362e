// Moving platforms (first cut: the table).
#include "actors/platforms.h"

std::array<Platform, MAX_PLATFORMS> platforms{};
int32_t pcount = 0;

void updatePlatforms(Figure* fig)
{
    fig->platformIndex = -1;
}

void drawPlatforms()
{
}
