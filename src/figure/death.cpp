// Deaths (first cut: the hero is taken off the map).
#include "figure/death.h"

void killFigure(Figure* fig, int32_t cause)
{
    if (fig->deathKind)
        return;
    fig->idleFrames = 0;
    if (cause == NO_FIGURE) {
        fig->active = 0;
        return;
    }
    fig->deathKind = 1;
}
