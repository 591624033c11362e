// The hero's movement (first cut: the figure stands still).
#include "figure/movement.h"

int32_t last_left = 0;
int32_t last_right = 0;

void walk(Figure*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, ModPlugFile*, int32_t)
{
}
