// The hero's record: placing, queries and drawing (first cut: placing and the queries).
#include "figure/figure.h"

void placeFigure(Figure* fig, int32_t x, int32_t y)
{
    fig->active = 1;
    fig->x = x;
    fig->halfX = 2 * x;
    fig->y = y;
    fig->deathKind = 0;
    fig->madeIt = 0;
    fig->platformIndex = -1;
    fig->deathSoundChannel = -1;
}

int32_t isActive(const Figure* fig)
{
    return fig->active && fig->deathKind == 0 && fig->specialState != 2;
}

int32_t haveMadeit(const Figure* fig)
{
    return fig->active && fig->madeIt != 0;
}

int32_t onLadder(const Figure*, int32_t)
{
    return 0;
}

void drawFigure(const Figure*)
{
}
